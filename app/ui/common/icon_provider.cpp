/*
 * Renders an SVG icon in one colour from an id that carries both name and colour: the shape is
 * painted onto a transparent image, then recoloured through its own alpha.
 */
#include "ui/common/icon_provider.h"

#include "core/log.h"

#include <QColor>
#include <QPainter>
#if defined(HW_HAVE_QT_SVG)
#include <QSvgRenderer>
#endif

QImage IconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Splits at the last slash: "stop/ff0000" gives the name "stop" and the colour "#ff0000".
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = id.left(slash);
    const QColor color(QLatin1Char('#') + id.mid(slash + 1));

    const QSize want = requestedSize.isValid() ? requestedSize : QSize(24, 24);
    QImage image(want, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
#if !defined(HW_HAVE_QT_SVG)
    // Built without the window (and Qt SVG): the icons stay blank.
    Q_UNUSED(color);
#else
    QSvgRenderer svg(QStringLiteral(":/Hourwell/icons/%1.svg").arg(name));
    // A missing icon is only logged; the caller still gets a transparent image of the wanted size.
    if (!svg.isValid()) {
        qCWarning(lcUi).noquote() << "missing icon" << name;
    } else {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), want));
        // One colour: keep the shape's coverage, paint it in `color`.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // A colour that does not parse falls back to black.
        painter.fillRect(image.rect(), color.isValid() ? color : QColor(Qt::black));
    }
#endif
    if (size)
        *size = image.size();
    return image;
}
