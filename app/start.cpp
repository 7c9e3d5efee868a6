#include "start.h"

#include "app_state.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QMessageBox>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

int hourwellMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hourwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hourwell"));

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::unique_ptr<AppState> state;
    try {
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create the data folder");
        state = std::make_unique<AppState>(Repo::open(folder), folder);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Hourwell"),
                              QStringLiteral("Hourwell cannot open its data file.\n\n%1\n\nData folder: %2")
                                  .arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(folder)));
        return 1;
    }

    QQuickWindow window;
    window.setTitle(QStringLiteral("Hourwell"));
    window.setGeometry(10, 10, 1280, 820);
    window.show();

    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&state]() {
        static bool once = false;
        if (once)
            return;
        once = true;
        QTimer::singleShot(800, [&state]() {
            try {
                state->repo().backup(state->path());
            } catch (const std::exception &e) {
                qDebug().noquote() << "backup failed: " + QString::fromUtf8(e.what());
            }
        });
    });
    return app.exec();
}
