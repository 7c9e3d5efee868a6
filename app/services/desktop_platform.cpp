/*
 * Supplies the desktop side of the program: the light or dark setting, the data folder, file
 * dialogs, printing and opening web addresses. The constructor starts the theme watch, which takes
 * a first reading from the source chosen at compile time, or from the palette if that source gives
 * none. Later changes arrive as a Qt signal, a native Windows message, a D-Bus signal or a palette
 * event, and all end in setDark(), which stays silent when nothing changed. The dialogs share one
 * settings store that keeps a folder for each kind of file.
 */
#include "services/desktop_platform.h"

#include "core/log.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#if defined(HW_HAVE_QT_PDF)
#include <QPdfDocument>
#endif
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyleHints>

#include <algorithm>
#include <functional>

#if defined(HW_HAVE_DBUS)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusError>
#include <QDBusVariant>
#endif

#include <QSettings>

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <qt_windows.h>
#endif

namespace {

#if defined(HW_HAVE_DBUS)
// The receiver of the portal's SettingChanged signal. QDBusConnection::connect matches a slot's
// parameters against the signal's D-Bus signature (s, s, v): a `v` is delivered only to a
// QDBusVariant parameter, and a slot taking QVariant is refused without a word.
class PortalListener : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QString &, const QString &, const QVariant &)>;
    PortalListener(Handler handler, QObject *parent) : QObject(parent), m_handler(std::move(handler)) {}

public slots:
    void settingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
    {
        // Strips the D-Bus wrapper so the handler sees a plain QVariant; darkFromPortal() copes
        // with any layer still left.
        m_handler(ns, key, value.variant());
    }

private:
    Handler m_handler;
};

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
#endif

// Judges by the window background: lightness runs from 0 to 255, so #202020 (32) counts as dark
// and #f0f0f0 (240) as light.
bool paletteLooksDark()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
}

}  // namespace

#if defined(Q_OS_WIN)
// Windows broadcasts WM_SETTINGCHANGE with "ImmersiveColorSet" when the app mode changes.
struct DesktopPlatform::Windows : QAbstractNativeEventFilter {
    // Must be set before the filter is installed, because nativeEventFilter() uses it unchecked.
    DesktopPlatform *owner = nullptr;

    // Empty when the registry value is missing, which lets watchSystem() fall back to the palette.
    static std::optional<bool> read()
    {
        QSettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                      QSettings::NativeFormat);
        const QVariant value = key.value(QStringLiteral("AppsUseLightTheme"));
        if (!value.isValid())
            return std::nullopt;
        return value.toInt() == 0;
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        // lParam may be null for this message, so it is tested before being read as a string.
        if (msg->message == WM_SETTINGCHANGE && msg->lParam
            && QString::fromWCharArray(reinterpret_cast<const wchar_t *>(msg->lParam)) == QLatin1String("ImmersiveColorSet")) {
            if (const auto dark = read())
                owner->setDark(*dark);
        }
        // The message is only observed; returning true would keep Qt from handling it.
        return false;
    }
};
#else
// An empty but complete type, so that the destructor's delete compiles here too; the pointer stays
// null.
struct DesktopPlatform::Windows {};
#endif

DesktopPlatform::DesktopPlatform(QObject *parent) : Platform(parent)
{
    watchSystem();
}

DesktopPlatform::~DesktopPlatform()
{
#if defined(Q_OS_WIN)
    // Null when Qt reports the scheme itself, as watchSystem() then returns before making the
    // filter. Otherwise the filter is taken out before it is deleted, so no message can reach a
    // dead object.
    if (m_windows)
        qApp->removeNativeEventFilter(m_windows);
#endif
    delete m_windows;
    destroyPresence(m_presence);
}

// Each branch returns once it has a first value; one that gets none falls through to the palette
// at the end.
void DesktopPlatform::watchSystem()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QStyleHints *hints = QGuiApplication::styleHints();
    // An unknown scheme counts as light.
    const auto update = [this, hints] { setDark(hints->colorScheme() == Qt::ColorScheme::Dark); };
    connect(hints, &QStyleHints::colorSchemeChanged, this, update);
    update();
    return;
#elif defined(Q_OS_WIN)
    m_windows = new Windows;
    m_windows->owner = this;
    qApp->installNativeEventFilter(m_windows);
    if (const auto dark = Windows::read()) {
        setDark(*dark);
        return;
    }
#elif defined(HW_HAVE_DBUS)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                                           QStringLiteral("Read"));
        read << kAppearance << kColorScheme;
        // Blocks start-up for at most a second; a timeout or a missing portal yields an error
        // message, which fails the ReplyMessage test below.
        const QDBusMessage reply = bus.call(read, QDBus::Block, 1000);
        // Owned by this object, so the captured pointer stays valid for as long as the listener
        // exists.
        auto *listener = new PortalListener(
            [this](const QString &ns, const QString &key, const QVariant &value) { portalSettingChanged(ns, key, value); },
            this);
        if (!bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), listener,
                         SLOT(settingChanged(QString, QString, QDBusVariant))))
            qCWarning(lcPlatform).noquote() << "cannot follow the appearance portal:" << bus.lastError().message();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // A "no preference" answer is empty here, so the palette decides the first value.
            if (const auto dark = darkFromPortal(reply.arguments().constFirst())) {
                setDark(*dark);
                return;
            }
        }
    }
#endif
    // Nothing tells us: follow the application palette, which desktop themes usually set.
    m_fromPalette = true;
    setDark(paletteLooksDark());
    qApp->installEventFilter(this);
}

bool DesktopPlatform::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of other objects too, hence the check on the
    // receiver.
    if (m_fromPalette && watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        setDark(paletteLooksDark());
    return Platform::eventFilter(watched, event);
}

// For example, a variant holding a variant holding 1 loses one layer per pass, stops at the plain
// number and gives true. The loop is bounded at three passes.
std::optional<bool> DesktopPlatform::darkFromPortal(const QVariant &value)
{
    QVariant v = value;
#if defined(HW_HAVE_DBUS)
    // Read() answers a variant holding a variant; unwrap both layers.
    for (int depth = 0; depth < 3; ++depth) {
        if (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
            v = v.value<QDBusVariant>().variant();
        else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
            QDBusVariant inner;
            v.value<QDBusArgument>() >> inner;
            v = inner.variant();
        } else
            break;
    }
#endif
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (scheme) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

void DesktopPlatform::portalSettingChanged(const QString &ns, const QString &key, const QVariant &value)
{
    if (ns != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
        return;
    // No preference counts as light here, so leaving dark for the default setting also ends dark
    // mode.
    setDark(darkFromPortal(value).value_or(false));
}

QString DesktopPlatform::dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString DesktopPlatform::openFile(FileKind kind, const QString &title, const QStringList &filters,
                                  const QString &preferredFolder)
{
    // Named explicitly, so openFile() and saveFile() share one store whatever names the
    // application object carries. It is declared before the DialogFolders that keeps a reference
    // to it.
    QSettings settings(QSettings::UserScope, QStringLiteral("Hourwell"), QStringLiteral("Hourwell"));
    DialogFolders folders(settings);
    const QString path = QFileDialog::getOpenFileName(nullptr, title, folders.startFolder(kind, preferredFolder),
                                                      filters.join(QStringLiteral(";;")));
    folders.remember(kind, path);
    return path;
}

QString DesktopPlatform::saveFile(FileKind kind, const QString &title, const QString &proposedName,
                                  const QStringList &filters)
{
    QSettings settings(QSettings::UserScope, QStringLiteral("Hourwell"), QStringLiteral("Hourwell"));
    DialogFolders folders(settings);
    const QString path = QFileDialog::getSaveFileName(nullptr, title, QDir(folders.startFolder(kind)).filePath(proposedName),
                                                      filters.join(QStringLiteral(";;")));
    folders.remember(kind, path);
    return path;
}

bool DesktopPlatform::printPdf(const QString &pdfPath, const QString &jobName)
{
#if !defined(HW_HAVE_QT_PDF)
    // Built without the window (and Qt PDF): nothing renders the pages.
    qCWarning(lcUi).noquote() << "printing needs Qt PDF:" << pdfPath << jobName;
    return false;
#else
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None || document.pageCount() < 1)
        return false;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageSize(QPageSize(QPageSize::A4));  // proposed; the dialog may change it
    printer.setFromTo(1, document.pageCount());
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;

    int from = 1;
    int to = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        // Clamps the chosen range to the document: pages 3 to 50 of a 10-page file print as 3 to
        // 10.
        from = std::max(1, printer.fromPage());
        to = std::min(document.pageCount(), printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // Pages are rendered at the printer's resolution, but at most 600 dpi: a "printer" of
    // 1200 dpi (print to file) would otherwise need over half a gigabyte per A4 page.
    const qreal scale = std::min(1.0, 600.0 / std::max(1, printer.resolution()));
    for (int i = from; i <= to; ++i) {
        // Starting the painter already opened the first sheet; a break before it would put out a
        // blank one.
        if (i > from)
            printer.newPage();
        // Fitted to the printable area.
        const QSizeF points = document.pagePointSize(i - 1);
        // Keeps the proportions: 595 x 842 points on a 4000 x 6000 area become 4000 x 5661,
        // limited by the width.
        const QSize size = points.scaled(page.size(), Qt::KeepAspectRatio).toSize();
        const QImage image = document.render(i - 1, (QSizeF(size) * scale).toSize());
        // Stretches the possibly reduced image back to its full size on paper.
        painter.drawImage(QRect(page.topLeft(), size), image);
    }
    return painter.end();
#endif
}

bool DesktopPlatform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

#if defined(HW_HAVE_DBUS)
#include "desktop_platform.moc"
#endif
