/*
 * Drops the Qt warning about propagateSizeHints and hands other messages to the handler installed
 * before, or prints them to stderr if there was none.
 */
#include "platform_noise.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace dovrinel::testing {

namespace {

QtMessageHandler previousHandler = nullptr;
bool installed = false;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void silenceSizeHintNotes()
{
    // Installing twice would make the filter its own previous handler, and it would call itself
    // endlessly.
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(filter);
}

}  // namespace dovrinel::testing
