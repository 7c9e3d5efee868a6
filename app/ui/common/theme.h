#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The measures of the theme that are not colours: the font roles, the corner radius, the
// disabled opacity, the spacings and the layout breakpoints. Defined once here, read by C++ (the
// view-models' layout rules) and by QML through the palette `Hw`, which re-exports every role
// (`Hw.body`, `Hw.radius`, `Hw.wideMin`, ...). Views use `Hw`; this type is its source.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString sans READ sans CONSTANT)
    Q_PROPERTY(QString mono READ mono CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont heading READ heading CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont overline READ overline CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont button READ button CONSTANT)
    Q_PROPERTY(QFont monoBody READ monoBody CONSTANT)
    Q_PROPERTY(QFont monoDisplay READ monoDisplay CONSTANT)
    Q_PROPERTY(int textSize READ textSize CONSTANT)
    Q_PROPERTY(int radius READ radius CONSTANT)
    Q_PROPERTY(double disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(int spacingXs READ spacingXs CONSTANT)
    Q_PROPERTY(int spacingS READ spacingS CONSTANT)
    Q_PROPERTY(int spacingM READ spacingM CONSTANT)
    Q_PROPERTY(int spacingL READ spacingL CONSTANT)
    Q_PROPERTY(int spacingXl READ spacingXl CONSTANT)
    Q_PROPERTY(int wideMin READ wideMin CONSTANT)
    Q_PROPERTY(int cardWideMin READ cardWideMin CONSTANT)
    Q_PROPERTY(int gridWideMin READ gridWideMin CONSTANT)
    Q_PROPERTY(int themeMs READ themeMs CONSTANT)

public:
    // Every text uses the sans family; every figure (clock, duration, money, time stamp) mono.
    static inline const QString kSans = QStringLiteral("Space Grotesk");
    static inline const QString kMono = QStringLiteral("IBM Plex Mono");
    static constexpr int kTextSize = 14;

    static constexpr int kRadius = 6;                  // cards, fields, buttons, dialogs
    static constexpr double kDisabledOpacity = 0.38;   // ink of a disabled control
    static constexpr int kSpacingXs = 4;
    static constexpr int kSpacingS = 8;
    static constexpr int kSpacingM = 12;
    static constexpr int kSpacingL = 16;
    static constexpr int kSpacingXl = 24;

    // Windows at least this wide use the navigation rail and the wide page margins.
    static constexpr int kWideMin = 760;
    // Pages at least this wide lay the Today screen's running card out in one row.
    static constexpr int kCardWideMin = 640;
    // Windows at least this wide show the week as one grid; narrower, a chart and compact cells.
    static constexpr int kGridWideMin = 600;

    static constexpr int kThemeMs = 200;  // the light/dark blend

    using QObject::QObject;

    static QString sans() { return kSans; }
    static int textSize() { return kTextSize; }
    static int radius() { return kRadius; }
    static double disabledOpacity() { return kDisabledOpacity; }
    static int spacingXs() { return kSpacingXs; }
    static int spacingS() { return kSpacingS; }
    static int spacingM() { return kSpacingM; }
    static int spacingL() { return kSpacingL; }
    static int spacingXl() { return kSpacingXl; }
    static int wideMin() { return kWideMin; }
    static int cardWideMin() { return kCardWideMin; }
    static int gridWideMin() { return kGridWideMin; }
    static int themeMs() { return kThemeMs; }
    static QString mono() { return kMono; }

    // The font roles, largest first.
    static QFont headline() { return make(kSans, 24); }            // dialog titles, narrow page titles
    static QFont title() { return make(kSans, 22); }               // app bar titles
    static QFont heading() { return make(kSans, 18); }             // card titles
    static QFont bodyLarge() { return make(kSans, 16); }           // fields, buttons
    static QFont body() { return make(kSans, kTextSize); }         // running text
    static QFont caption() { return make(kSans, 12); }             // notes under fields, headers
    static QFont overline() { return make(kSans, 11, QFont::DemiBold); }  // small capitals
    static QFont label() { return make(kSans, kTextSize, QFont::Medium); } // tabs, secondary buttons
    static QFont button() { return make(kSans, 16, QFont::DemiBold); }     // primary buttons
    static QFont monoBody() { return make(kMono, kTextSize); }     // figures in running text
    static QFont monoDisplay() { return make(kMono, 52, QFont::Medium); }  // the big clock

    // `base` with the attributes in `changes` (pixelSize, weight, letterSpacing) changed.
    Q_INVOKABLE static QFont derive(const QFont &base, const QVariantMap &changes)
    {
        QFont font = base;
        if (changes.contains(QStringLiteral("pixelSize")))
            font.setPixelSize(changes.value(QStringLiteral("pixelSize")).toInt());
        if (changes.contains(QStringLiteral("weight")))
            font.setWeight(QFont::Weight(changes.value(QStringLiteral("weight")).toInt()));
        if (changes.contains(QStringLiteral("letterSpacing")))
            font.setLetterSpacing(QFont::AbsoluteSpacing, changes.value(QStringLiteral("letterSpacing")).toReal());
        return font;
    }

private:
    static QFont make(const QString &family, int pixelSize, QFont::Weight weight = QFont::Normal)
    {
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        return font;
    }
};
