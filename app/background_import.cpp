#include "background_import.h"

#include "app_state.h"
#include "background_task.h"
#include "core/harvest.h"
#include "core/log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Thrown on the worker when the program quits during an import; the transaction rolls back.
struct Stopped {};

constexpr int kImportBusyTimeoutMs = 10000;

// Imports run beside the app state's copies and the start-up check, each on a worker of its own
// that ends with it.
QThreadPool &importWorkers()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setExpiryTimeout(0);
        p->setMaxThreadCount(8);
        return p;
    }();
    return *pool;
}

}  // namespace

std::shared_ptr<const ImportProgress> importInBackground(AppState &state, const HarvestRows &rows, QObject *owner,
                                                         ImportDone done)
{
    auto progress = std::make_shared<ImportProgress>();
    progress->total = int(rows.size());
    QPointer<AppState> app(&state);
    const QString folder = state.dataFolder();
    auto task = BackgroundTask<ImportResult>::run(importWorkers(), [progress, folder, rows, app] {
        // Its own connection: the screen's connection stays free for the window's reads. It
        // waits longer than the window's for a lock, so a moment's write elsewhere does not fail
        // the whole import.
        auto repo = Repo::open(folder, kImportBusyTimeoutMs);
        // The import is done when its rows are committed; copying its log into the data file is
        // left to the app's worker for that.
        repo->copyLogElsewhere([app] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [app] {
                    if (app)
                        app->copyLogSoon();
                },
                Qt::QueuedConnection);
        });
        repo->backup(folder, QStringLiteral("pre-import"));
        if (progress->stop)
            throw Stopped();
        return repo->importHarvest(rows, [&progress](int n) {
            if (progress->stop)
                throw Stopped();
            progress->done = n;
        });
    });
    // Quitting stops a running import and waits for it. The import's rows come back in whole
    // with the next import.
    auto quitting = std::make_shared<QMetaObject::Connection>();
    *quitting = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &state,
                                 [progress, task] {
                                     progress->stop = true;
                                     task.wait();
                                 });
    task.then(&state, [app, screen = QPointer<QObject>(owner), done = std::move(done),
                       quitting](const BackgroundTask<ImportResult>::Outcome &outcome) {
        QObject::disconnect(*quitting);
        QString error;
        if (!outcome.ok()) {
            try {
                outcome.rethrow();
            } catch (const Stopped &) {
                qCInfo(lcStore) << "import stopped: the program is quitting";
                error = QStringLiteral("The program quit before the import was done.");
            } catch (const std::exception &e) {
                qCWarning(lcStore).noquote() << "import failed:" << e.what();
                error = plainReason(e);
            } catch (...) {
                qCWarning(lcStore).noquote() << "import failed: unknown error";
                error = QStringLiteral("Something unexpected went wrong.");
            }
        }
        if (screen) {
            if (error.isEmpty())
                done(outcome.value(), QString());
            else
                done(std::nullopt, error);
        } else if (app && error.isEmpty()) {
            app->notify();
        }
    });
    return progress;
}
