#include "shell/startup_warm_up.h"

#include "platform/interface_font.h"
#include "widgets/paint/icons.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef DOVRINEL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace dovrinel {

StartupWarmUp::StartupWarmUp()
    : thread_([this] { run(); })
{
}

StartupWarmUp::~StartupWarmUp()
{
    // Without an application the thread must not touch Qt: it stops after fontconfig.
    release(Go::stop);
    finish();
}

StartupWarmUp::ApplicationPhase StartupWarmUp::applicationReady()
{
    release(Go::withApplication);
    return ApplicationPhase(*this);
}

void StartupWarmUp::release(Go go)
{
    {
        const std::lock_guard lock(mutex_);
        if (go_ != Go::waiting)
            return;
        go_ = go;
    }
    released_.notify_one();
}

void StartupWarmUp::finish()
{
    if (thread_.joinable())
        thread_.join();
}

void StartupWarmUp::run()
{
#ifdef DOVRINEL_HAS_FONTCONFIG
    // Safe from any thread. Should Qt ask before this is done, both threads read the
    // configuration and the first one to finish is kept.
    FcInit();
#endif
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return go_ != Go::waiting; });
        if (go_ == Go::stop)
            return;
    }
    // The list of faces, which the first text laid out waits for; the interface face, which
    // the main thread can also look up while this runs; the icons, drawn last.
    QFontDatabase::families();
    interfaceFamily();
    prepareIconOutlines();
}

}  // namespace dovrinel
