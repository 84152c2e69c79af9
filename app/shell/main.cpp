#include "shell/main.h"

#include "platform/first_frame.h"
#include "platform/interface_font.h"
#include "platform/sound/sound_effects.h"
#include "platform/storage/preferences.h"
#include "providers/record/record_provider.h"
#include "shell/application_identity.h"
#include "shell/desktop_keys.h"
#include "shell/dovrinel_app.h"
#include "shell/localisation.h"
#include "shell/theme.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QStackedLayout>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

namespace dovrinel {

namespace {

// The toolkit's plain error page: what went wrong, on the theme's background. The message
// is English whatever language failed, so the page reads left to right.
QWidget* makeErrorView(const QString& message, QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("loadErrorView"));
    view->setLayoutDirection(Qt::LeftToRight);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(look::tableRed));
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 32, 32, 32);
    auto* label = new QLabel(message, view);
    label->setObjectName(QStringLiteral("loadErrorMessage"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignCenter);
    styleText(*label, look::text::errorMessage);
    layout->addWidget(label);
    return view;
}

}  // namespace

ApplicationRoot::ApplicationRoot(Preferences& preferences, RootOptions options, QWidget* parent)
    : QWidget(parent)
    , localisation_(std::make_unique<Localisation>(preferences, options.translationsRoot))
    , scope_(std::make_unique<StateScope>(preferences, std::move(options.gameFactory), std::move(options.recordPath)))
    , layout_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("applicationRoot"));
    // The one way to the error view, for a broken file at start as for a failed switch later.
    connect(localisation_.get(), &Localisation::loadFailed, this, &ApplicationRoot::showError);
    installDesktopKeys(*this, [this] {
        if (app_)
            app_->openRulesGuide();
    });

    localisation_->start();
    localisation_->loadTexts();
    if (showsError())
        return;
    // One face for both languages, chosen before the first widget is laid out.
    applyInterfaceFont();
    app_ = new DovrinelApp(*localisation_, *scope_, this);
    layout_->addWidget(app_);
    // The record is read, and its thread started, once the table is on the screen.
    afterFirstFrame([root = QPointer<ApplicationRoot>(this)] {
        if (root)
            root->scope().record().load();
    });
}

ApplicationRoot::~ApplicationRoot()
{
    // Screens refer to the scopes, so every root view (also one retired by a load error
    // and still waiting for deletion) goes before them.
    qDeleteAll(findChildren<DovrinelApp*>(Qt::FindDirectChildrenOnly));
    app_ = nullptr;
}

void ApplicationRoot::showError(const QString& message)
{
    // The service loads nothing more once a load has failed, so it reports a failure once.
    Q_ASSERT(!errorView_);
    errorView_ = makeErrorView(message, this);
    layout_->addWidget(errorView_);
    layout_->setCurrentWidget(errorView_);
    if (app_) {
        // The application view is gone for the rest of the run.
        app_->hide();
        app_->deleteLater();
        app_ = nullptr;
    }
}

// Enter presses the focused button as Space does, whatever kind of button it is (the
// table's push buttons, the start button, the painted chips, swatches and tiles); this is
// the one place that does so. A held key's repeats press nothing, and a text field's Enter
// does nothing.
void ApplicationRoot::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (enter && !event->isAutoRepeat() && button && button->isVisible() && button->isEnabled()
        && isAncestorOf(button)) {
        button->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void prepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Dovrinel"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(DovrinelApp::applicationTitle));
    QApplication::setOrganizationName(QStringLiteral("Dovrinel"));
    QApplication::setOrganizationDomain(QStringLiteral("dovrinel.game"));
    QApplication::setApplicationVersion(applicationVersion());
    // Lets the desktop match the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileId));
    // Reading the icon's images costs start-up time and the first frame does not show it:
    // the window system gets it a moment later.
    afterFirstFrame([] { QApplication::setWindowIcon(applicationIcon()); });
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    application.setPalette(darkPaletteFromSeed(look::themeSeed));
}

ApplicationRoot* runApp(Preferences& preferences, QWidget* parent, RootOptions options)
{
    reportFirstFrameIfAsked();
    auto* root = new ApplicationRoot(preferences, std::move(options), parent);
    // The table is heard once it is seen: the sound module is loaded on the turn after the
    // first frame's own work, so neither the frame nor its report waits for it.
    afterFirstFrame([root = QPointer<ApplicationRoot>(root)] {
        if (root)
            QTimer::singleShot(0, root.data(), [root] { root->scope().soundEffects().start(); });
    });
    return root;
}

}  // namespace dovrinel
