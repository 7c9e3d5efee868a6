#pragma once

#include "ui/common/theme.h"
#include "ui/common/view_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The navigation shell: the first-run gate and the selected destination. The destination table
// (labels and icons) is constant; the view draws it as a rail or a bottom bar.
class ShellModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool onboarding READ onboarding NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE select NOTIFY indexChanged)
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    // The key that selects each destination from anywhere in the window ("Ctrl+1" ...), as the
    // shortcut's sequence and as the rail's tooltip shows it.
    Q_PROPERTY(QStringList shortcuts READ shortcuts CONSTANT)
    // A destination's tooltip: its label and its shortcut.
    Q_PROPERTY(QStringList tooltips READ tooltips CONSTANT)
    // The width the shell lays out for (the window's); the view sets it.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    // The running bar under the page: narrow windows, past onboarding, on every destination but
    // Track (the Day view shows its own running card; a wide window has it in the rail).
    Q_PROPERTY(bool compactRunningBar READ compactRunningBar NOTIFY layoutChanged)

public:
    enum Destination { Track, Clients, Invoices, Settings };
    Q_ENUM(Destination)
    // Windows at least this wide (logical pixels) use the rail; narrower ones the bottom bar.
    static constexpr int kWideMin = Theme::kWideMin;

    explicit ShellModel(AppState *state = nullptr, QObject *parent = nullptr);

    // True while the store has neither the "onboarded" flag nor a client.
    bool onboarding() const { return m_onboarding; }
    int index() const { return m_index; }
    QStringList labels() const;
    QStringList icons() const;
    QStringList shortcuts() const;
    QStringList tooltips() const;
    double width() const { return m_width; }
    void setWidth(double width);
    bool wide() const { return isWide(m_width); }
    bool compactRunningBar() const { return !m_onboarding && !wide() && m_index != Track; }

    // Selects a destination; out-of-range indexes are clamped to the table.
    Q_INVOKABLE void select(int index);
    // The running bar's tap: shows Track (its Day/Week choice is kept when Track is already shown).
    Q_INVOKABLE void openTrack() { select(Track); }
    Q_INVOKABLE static bool isWide(double width) { return width >= kWideMin; }
    void load() override;

signals:
    void changed();
    void indexChanged();
    void layoutChanged();

private:
    bool m_onboarding = false;
    int m_index = Track;
    double m_width = 0;
};
