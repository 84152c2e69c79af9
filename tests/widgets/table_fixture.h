#pragma once

// A table for the widget tests: the whole application offscreen with a round controller that
// deals stacked decks and waits for its pauses until the test steps them, plus a window to
// hold the widget under test.

#include "app_fixture.h"
#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"

#include "platform/storage/preferences.h"
#include "widgets/view_context.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace dovrinel::testing {

class TableFixture {
public:
    // `decks` are dealt one per round (the last one repeats). The language is set before start.
    explicit TableFixture(std::vector<CardList> decks, const QString& language = QStringLiteral("en"))
    {
        fixture.preferences.setRaw(preference_keys::locale, language);
        RootOptions options;
        options.gameFactory = [decks = std::move(decks), pauseFn = pause.function(), chanceFn = chance.function()] {
            return std::make_unique<GameNotifier>(deckSequence(decks), chanceFn, pauseFn);
        };
        fixture.start(std::move(options));
    }

    ~TableFixture()
    {
        window.reset();
        fixture.stop();
    }

    ViewContext& context() { return fixture.app().context(); }
    GameNotifier& game() { return fixture.game(); }
    Localisation& localisation() { return fixture.localisation(); }

    // Builds a widget of type W with the table's context in its own window of the given size.
    template <typename W>
    W* show(QSize size)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* widget = new W(context(), window.get());
        layout->addWidget(widget);
        window->resize(size);
        window->show();
        AppFixture::settle();
        return widget;
    }

    void resize(QSize size)
    {
        window->resize(size);
        AppFixture::settle();
    }

    // Runs every queued pause of the dealer's turn.
    void finishDealerTurn()
    {
        pause.runAll();
        AppFixture::settle();
    }

    AppFixture fixture;
    RecordingPause pause{RecordingPause::Mode::queued};
    // Above 0.6: the dealer stands at 15 and 16.
    FixedChance chance{0.9};
    std::unique_ptr<QWidget> window;
};

}  // namespace dovrinel::testing
