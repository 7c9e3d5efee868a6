#pragma once

#include <QQuickImageProvider>

// "image://icon/<name>/<rrggbb>": the Material icon assets/icons/<name>.svg, drawn at the requested
// size in one colour. Icons take the palette's colours, so they are tinted here rather than
// shipped once per colour.
class IconProvider : public QQuickImageProvider
{
public:
    IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
