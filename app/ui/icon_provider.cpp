/*
 * Renders an SVG icon from the resources in one flat colour. The id carries both parts:
 * "nav/clock/ff8800" reads the icon "nav/clock" and paints it in #ff8800.
 */
#include "ui/icon_provider.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>

QImage IconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = id.left(slash);
    const QColor color(QLatin1Char('#') + id.mid(slash + 1));

    QImageReader reader(QStringLiteral(":/Hourwell/icons/%1.svg").arg(name));
    const QSize want = requestedSize.isValid() ? requestedSize : QSize(24, 24);
    reader.setScaledSize(want);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "missing icon" << name << reader.errorString();
        // A missing icon becomes a transparent image of the wanted size, so the painting below
        // still has a valid target.
        image = QImage(want, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps the alpha of the drawn shape and replaces its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color.isValid() ? color : QColor(Qt::black));
    painter.end();
    if (size)
        *size = image.size();
    return image;
}
