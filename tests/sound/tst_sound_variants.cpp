// A cue with variants plays them all, never the same one twice in a row; a cue without plays
// its one file.

#include "platform/sound/sound_variants.h"

#include <QTest>

#include <set>

namespace dovrinel {

class TestSoundVariants : public QObject {
    Q_OBJECT

private slots:
    void neverTheSameTwiceInARowAndEveryOneInTurn()
    {
        for (const std::uint32_t seed : {1u, 2u, 12345u}) {
            SoundVariants variants(seed);
            for (const SoundCue cue : allSoundCues) {
                std::set<int> played;
                int last = -1;
                for (int play = 0; play < 200; ++play) {
                    const int chosen = variants.choose(cue);
                    QVERIFY(chosen >= 0 && chosen < soundCueVariants(cue));
                    if (soundCueVariants(cue) > 1)
                        QVERIFY2(chosen != last, soundCueName(cue).data());
                    played.insert(chosen);
                    last = chosen;
                }
                QCOMPARE(static_cast<int>(played.size()), soundCueVariants(cue));
            }
        }
    }

    // Each cue keeps its own last choice: a chip between two cards does not let a card repeat.
    void eachCueRemembersItsOwnLast()
    {
        SoundVariants variants(7);
        for (int round = 0; round < 100; ++round) {
            const int card = variants.choose(SoundCue::cardDealt);
            variants.choose(SoundCue::chipPlaced);
            variants.choose(SoundCue::chipPlaced);
            QVERIFY(variants.choose(SoundCue::cardDealt) != card);
        }
    }

    // The repeated cues have a few variants each, and every file has its own place in the list.
    void theClipListHoldsEveryVariant()
    {
        QVERIFY(soundCueVariants(SoundCue::cardDealt) >= 3);
        QVERIFY(soundCueVariants(SoundCue::cardTurned) >= 3);
        QVERIFY(soundCueVariants(SoundCue::chipPlaced) >= 3);
        std::set<std::size_t> places;
        std::set<std::string> names;
        for (const SoundCue cue : allSoundCues) {
            for (int variant = 0; variant < soundCueVariants(cue); ++variant) {
                places.insert(soundClipIndex(cue, variant));
                names.insert(soundClipName(cue, variant));
            }
        }
        QCOMPARE(places.size(), soundClipCount);
        QCOMPARE(*places.rbegin(), soundClipCount - 1);
        QCOMPARE(names.size(), soundClipCount);
        QCOMPARE(soundClipName(SoundCue::cardDealt, 1), std::string("card_dealt_2"));
        QCOMPARE(soundClipName(SoundCue::gameOver, 0), std::string("game_over"));
    }
};

}  // namespace dovrinel

QTEST_GUILESS_MAIN(dovrinel::TestSoundVariants)
#include "tst_sound_variants.moc"
