#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A check that needs what only root has (mounting a disk, running as another user) skips
// where it cannot run, and says why; with CI=true it fails instead, so that a CI run, which
// is root, never passes a check that did not run.
#define DOVRINEL_SKIP_OR_FAIL_IN_CI(reason)                                                                  \
    do {                                                                                                    \
        if (qgetenv("CI") == QByteArrayLiteral("true"))                                                     \
            QFAIL(qPrintable(QStringLiteral("CI=true, and this check cannot run here: %1").arg(reason)));   \
        QSKIP(qPrintable(reason));                                                                          \
    } while (false)

class QTemporaryDir;

namespace dovrinel::testing {

// A copy of the running test program in `folder`, which it opens to every user, so that a
// check run as another user (nobody) can start it wherever the build is (a build under a
// root-only folder cannot be run by nobody). Empty when it could not be made.
QString programCopyForOtherUsers(const QTemporaryDir& folder);

}  // namespace dovrinel::testing
