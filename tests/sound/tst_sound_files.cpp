// The shipped sounds: every cue's files, each short, unclipped and as loud as the others; each
// cue told apart from every other by its own signature (its length and its spectrum), and a
// cue's variants from each other; each file lying in time as the table's sound plan expects.

#include "platform/sound/sound_cue.h"
#include "platform/timings.h"
#include "services/table_sounds.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

namespace dovrinel {

namespace {

constexpr int kRate = 44100;

QString shippedPath(SoundCue cue, int variant = 0)
{
    return QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/sounds/%1.wav")
        .arg(QString::fromStdString(soundClipName(cue, variant)));
}

// Every file, with its cue.
std::vector<std::pair<SoundCue, int>> allClips()
{
    std::vector<std::pair<SoundCue, int>> clips;
    for (const SoundCue cue : allSoundCues)
        for (int variant = 0; variant < soundCueVariants(cue); ++variant)
            clips.emplace_back(cue, variant);
    return clips;
}

struct Clip {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<double> samples;  // full scale 1.0
};

// Reads a canonical WAV file: a RIFF header, a "fmt " chunk and a "data" chunk.
Clip readWav(const QString& path)
{
    QFile file(path);
    Clip clip;
    if (!file.open(QIODevice::ReadOnly))
        return clip;
    const QByteArray bytes = file.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" || bytes.mid(12, 4) != "fmt "
        || bytes.mid(36, 4) != "data" || u16(20) != 1)
        return clip;
    clip.channels = u16(22);
    clip.rate = static_cast<int>(u32(24));
    clip.bits = u16(34);
    const qsizetype count = std::min<qsizetype>(u32(40), bytes.size() - 44) / 2;
    for (qsizetype i = 0; i < count; ++i)
        clip.samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i) / 32768.0);
    return clip;
}

double peakDbfs(const std::vector<double>& samples)
{
    double peak = 0;
    for (const double s : samples)
        peak = std::max(peak, std::abs(s));
    return 20 * std::log10(peak);
}

// One biquad section over the whole clip.
std::vector<double> filtered(const std::vector<double>& in, const std::array<double, 3>& b, const std::array<double, 3>& a)
{
    std::vector<double> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[i] = b[0] * in[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = in[i];
        y2 = y1;
        y1 = out[i];
    }
    return out;
}

// Loudness in LUFS as the loudness standard weighs it (its K filter, its absolute and relative
// gates) over 100 ms blocks, 75 % overlapping: short sounds need short blocks.
double loudnessLufs(const std::vector<double>& samples)
{
    double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double q1 = 0.7071752369554196;
    double a0 = 1 + k / q1 + k * k;
    const std::array<double, 3> shelfB{(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0,
                                       (vh - vb * k / q1 + k * k) / a0};
    const std::array<double, 3> shelfA{1, 2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0};
    const double q2 = 0.5003270373238773;
    k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
    a0 = 1 + k / q2 + k * k;
    const std::array<double, 3> highB{1, -2, 1};
    const std::array<double, 3> highA{1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
    std::vector<double> weighted = filtered(filtered(samples, shelfB, shelfA), highB, highA);
    constexpr std::size_t block = kRate / 10;
    weighted.resize(std::max(weighted.size(), block), 0.0);
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= weighted.size(); start += block / 4)
        powers.push_back(std::inner_product(weighted.begin() + std::ptrdiff_t(start),
                                            weighted.begin() + std::ptrdiff_t(start + block),
                                            weighted.begin() + std::ptrdiff_t(start), 0.0)
                         / block);
    const auto meanAbove = [&](double gate) {
        double sum = 0;
        int counted = 0;
        for (const double power : powers)
            if (power > gate) {
                sum += power;
                ++counted;
            }
        return counted ? sum / counted : 0.0;
    };
    const double passed = meanAbove(std::pow(10.0, (-70 + 0.691) / 10));
    return 10 * std::log10(meanAbove(passed / 10)) - 0.691;
}

void fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// A sound's signature: how long it lasts and how its energy spreads over eight octaves
// (62.5 Hz to 16 kHz), as shares of the whole.
struct Signature {
    double seconds = 0;
    std::array<double, 8> bands{};
};

Signature signatureOf(const std::vector<double>& samples)
{
    constexpr std::size_t frame = 2048;
    Signature signature;
    signature.seconds = static_cast<double>(samples.size()) / kRate;
    for (std::size_t start = 0; start < samples.size(); start += frame / 2) {
        std::vector<std::complex<double>> spectrum(frame);
        for (std::size_t i = 0; i < frame && start + i < samples.size(); ++i) {
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / frame);
            spectrum[i] = samples[start + i] * window;
        }
        fft(spectrum);
        for (std::size_t bin = 1; bin < frame / 2; ++bin) {
            const double hz = static_cast<double>(bin) * kRate / frame;
            const int band = static_cast<int>(std::floor(std::log2(hz / 62.5)));
            if (band >= 0 && band < 8)
                signature.bands[static_cast<std::size_t>(band)] += std::norm(spectrum[bin]);
        }
    }
    double total = 0;
    for (const double energy : signature.bands)
        total += energy;
    for (double& energy : signature.bands)
        energy /= total;
    return signature;
}

// How far apart two spectra are: the share of energy that would have to move between octaves.
double spectralDistance(const Signature& a, const Signature& b)
{
    double distance = 0;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        distance += std::abs(a.bands[i] - b.bands[i]);
    return distance / 2;
}

// When the sound is loudest: the middle of its loudest 5 ms, in milliseconds.
double loudestMs(const std::vector<double>& samples)
{
    constexpr std::size_t block = kRate / 200;
    double best = -1;
    std::size_t bestAt = 0;
    for (std::size_t start = 0; start + block <= samples.size(); start += block / 2) {
        double power = 0;
        for (std::size_t i = start; i < start + block; ++i)
            power += samples[i] * samples[i];
        if (power > best) {
            best = power;
            bestAt = start;
        }
    }
    return (static_cast<double>(bestAt) + block / 2.0) * 1000.0 / kRate;
}

// The share of the energy below `hz`.
double shareBelow(const std::vector<double>& samples, double hz)
{
    constexpr std::size_t frame = 4096;
    double below = 0;
    double total = 0;
    for (std::size_t start = 0; start < samples.size(); start += frame / 2) {
        std::vector<std::complex<double>> spectrum(frame);
        for (std::size_t i = 0; i < frame && start + i < samples.size(); ++i)
            spectrum[i] = samples[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / frame));
        fft(spectrum);
        for (std::size_t bin = 1; bin < frame / 2; ++bin) {
            const double energy = std::norm(spectrum[bin]);
            total += energy;
            if (double(bin) * kRate / frame < hz)
                below += energy;
        }
    }
    return below / total;
}

// How alike two clips are: their normalised correlation, at the best lag within 20 ms.
double likeness(const std::vector<double>& a, const std::vector<double>& b)
{
    double best = 0;
    const double energy = std::sqrt(std::inner_product(a.begin(), a.end(), a.begin(), 0.0)
                                    * std::inner_product(b.begin(), b.end(), b.begin(), 0.0));
    for (int lag = -kRate / 50; lag <= kRate / 50; lag += 4) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto j = static_cast<std::ptrdiff_t>(i) + lag;
            if (j >= 0 && j < static_cast<std::ptrdiff_t>(b.size()))
                sum += a[i] * b[static_cast<std::size_t>(j)];
        }
        best = std::max(best, std::abs(sum) / energy);
    }
    return best;
}

bool isEvent(SoundCue cue)
{
    return cue != SoundCue::cardDealt && cue != SoundCue::cardTurned && cue != SoundCue::chipPlaced
           && cue != SoundCue::betCleared;
}

}  // namespace

class TestSoundFiles : public QObject {
    Q_OBJECT

private slots:
    void everyCueHasItsFilesInTheGamesFormat_data()
    {
        QTest::addColumn<int>("cue");
        QTest::addColumn<int>("variant");
        for (const auto& [cue, variant] : allClips())
            QTest::newRow(soundClipName(cue, variant).c_str()) << static_cast<int>(cue) << variant;
    }

    void everyCueHasItsFilesInTheGamesFormat()
    {
        QFETCH(int, cue);
        QFETCH(int, variant);
        const Clip clip = readWav(shippedPath(static_cast<SoundCue>(cue), variant));
        QCOMPARE(clip.channels, 1);
        QCOMPARE(clip.rate, kRate);
        QCOMPARE(clip.bits, 16);
        QVERIFY(!clip.samples.empty());
        // The game reads them from its resources.
        QVERIFY(QFile::exists(QStringLiteral(":/assets/sounds/%1.wav")
                                  .arg(QString::fromStdString(soundClipName(static_cast<SoundCue>(cue), variant)))));
    }

    void eachIsShortUnclippedAndAsLoudAsTheOthers()
    {
        double softest = 0;
        double loudest = -200;
        for (const auto& [cue, variant] : allClips()) {
            const std::string name = soundClipName(cue, variant);
            const Clip clip = readWav(shippedPath(cue, variant));
            const double seconds = static_cast<double>(clip.samples.size()) / kRate;
            const double peak = peakDbfs(clip.samples);
            const double loudness = loudnessLufs(clip.samples);
            qInfo("%-13s %.3f s  peak %6.2f dBFS  loudness %6.2f LUFS", name.c_str(), seconds, peak, loudness);
            // An event is told within about a second; nothing runs on.
            QVERIFY2(seconds <= (isEvent(cue) ? 1.0 : 0.6), name.c_str());
            QVERIFY2(peak < -1.0, name.c_str());
            softest = std::min(softest, loudness);
            loudest = std::max(loudest, loudness);
        }
        QVERIFY2(loudest - softest <= 3.0, qPrintable(QStringLiteral("loudness from %1 to %2 LUFS")
                                                          .arg(softest, 0, 'f', 2)
                                                          .arg(loudest, 0, 'f', 2)));
    }

    // Two sounds are told apart when their lengths differ by 40 ms or more, or a fifth of their
    // energy lies in other octaves.
    void everyTwoSoundsDifferByTheirSignature()
    {
        std::vector<Signature> signatures;
        for (const SoundCue cue : allSoundCues)
            signatures.push_back(signatureOf(readWav(shippedPath(cue)).samples));
        for (std::size_t a = 0; a < signatures.size(); ++a) {
            for (std::size_t b = a + 1; b < signatures.size(); ++b) {
                const double lengths = std::abs(signatures[a].seconds - signatures[b].seconds);
                const double spectra = spectralDistance(signatures[a], signatures[b]);
                const QString pair = QStringLiteral("%1 and %2: %3 s apart, spectra %4 apart")
                                         .arg(soundCueName(allSoundCues[a]).data(), soundCueName(allSoundCues[b]).data())
                                         .arg(lengths, 0, 'f', 3)
                                         .arg(spectra, 0, 'f', 3);
                QVERIFY2(lengths >= 0.04 || spectra >= 0.2, qPrintable(pair));
            }
        }
    }

    // A cue heard many times a round comes in variants that are not the same clip: each pair
    // correlates weakly at every alignment.
    void aCuesVariantsDifferFromEachOther()
    {
        for (const SoundCue cue : allSoundCues) {
            const int count = soundCueVariants(cue);
            for (int a = 0; a < count; ++a) {
                for (int b = a + 1; b < count; ++b) {
                    const Clip first = readWav(shippedPath(cue, a));
                    const Clip second = readWav(shippedPath(cue, b));
                    const double alike = likeness(first.samples, second.samples);
                    const QString pair = QStringLiteral("%1 and %2: likeness %3")
                                             .arg(QString::fromStdString(soundClipName(cue, a)),
                                                  QString::fromStdString(soundClipName(cue, b)))
                                             .arg(alike, 0, 'f', 3);
                    qInfo("%s", qPrintable(pair));
                    QVERIFY2(alike < 0.7, qPrintable(pair));
                }
            }
        }
    }

    // The table's plan knows where each sound lands and how long it lasts: a card's and a chip's
    // landing comes within 30 ms of its start, as the card or chip appears; the turned card's
    // where the turn ends; no file outlasts the plan's length.
    void eachLiesInTimeAsThePlanSays()
    {
        for (const auto& [cue, variant] : allClips()) {
            const std::string name = soundClipName(cue, variant);
            const Clip clip = readWav(shippedPath(cue, variant));
            const double lengthMs = static_cast<double>(clip.samples.size()) * 1000.0 / kRate;
            const CueShape shape = cueShape(cue);
            QVERIFY2(lengthMs <= static_cast<double>(shape.length.count()) + 1.0, name.c_str());
            QVERIFY2(lengthMs >= static_cast<double>(shape.length.count()) - 40.0, name.c_str());
            if (cue == SoundCue::cardDealt || cue == SoundCue::chipPlaced || cue == SoundCue::cardTurned) {
                const double landing = loudestMs(clip.samples);
                qInfo("%-13s lands at %.1f ms", name.c_str(), landing);
                QVERIFY2(std::abs(landing - static_cast<double>(shape.landing.count())) <= 10.0, name.c_str());
            }
        }
        QVERIFY(cueShape(SoundCue::cardDealt).landing <= std::chrono::milliseconds(30));
        QVERIFY(cueShape(SoundCue::chipPlaced).landing <= std::chrono::milliseconds(30));
        QCOMPARE(cueShape(SoundCue::cardTurned).landing, std::chrono::milliseconds(timing::animation::cardFlip));
    }

    // Small speakers give little below 250 Hz: a bust, a card and a chip keep their energy above it.
    void theLosingAndTheFrequentSoundsCarryOnSmallSpeakers()
    {
        for (const SoundCue cue : {SoundCue::playerBust, SoundCue::dealerWins, SoundCue::cardDealt,
                                   SoundCue::chipPlaced}) {
            const double low = shareBelow(readWav(shippedPath(cue)).samples, 250.0);
            qInfo("%-12s %.0f %% below 250 Hz", soundCueName(cue).data(), 100 * low);
            QVERIFY2(low < 0.3, soundCueName(cue).data());
        }
    }

    // A chip clacks rather than rings: its energy spreads over several octaves, none holding
    // half of it.
    void aChipClacks()
    {
        for (int variant = 0; variant < soundCueVariants(SoundCue::chipPlaced); ++variant) {
            const Signature signature = signatureOf(readWav(shippedPath(SoundCue::chipPlaced, variant)).samples);
            const double most = *std::max_element(signature.bands.begin(), signature.bands.end());
            const auto spread = std::count_if(signature.bands.begin(), signature.bands.end(),
                                              [](double share) { return share >= 0.08; });
            qInfo("chip %d: the fullest octave holds %.0f %%, %d octaves hold 8 %% or more", variant + 1, 100 * most,
                  static_cast<int>(spread));
            QVERIFY(most < 0.5);
            QVERIFY(spread >= 3);
        }
    }
};

}  // namespace dovrinel

QTEST_GUILESS_MAIN(dovrinel::TestSoundFiles)
#include "tst_sound_files.moc"
