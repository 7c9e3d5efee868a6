#include "ui/common/accessible_state.h"

#include <QAccessible>
#include <QQuickItem>

#if __has_include(<QtQuick/private/qaccessiblequickitem_p.h>)
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#define HW_ACCESSIBLE_STATES 1
#endif

#if defined(HW_ACCESSIBLE_STATES)
namespace {

class ItemWithEnabledState : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            st.disabled = true;
            st.focusable = false;
            st.focused = false;
        }
        return st;
    }
};

// The controls a user operates; other items (pages, text, layouts) keep Qt's own interface.
bool operable(QObject *object)
{
    return object->inherits("QQuickAbstractButton") || object->inherits("QQuickComboBox")
        || object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit")
        || object->inherits("QQuickSpinBox") || object->inherits("QQuickSlider");
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !operable(object))
        return nullptr;
    // As Qt's own factory: only an item with Accessible properties is in the tree.
    if (!item->findChild<QQuickAccessibleAttached *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        if (!QAccessible::isActive())
            return;
        QAccessible::State changed;
        changed.disabled = true;
        changed.focusable = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
    return new ItemWithEnabledState(item);
}

}  // namespace
#endif

void installAccessibleStates()
{
#if defined(HW_ACCESSIBLE_STATES)
    static bool done = false;
    if (done)
        return;
    done = true;
    // Factories installed last are asked first: this one comes before Qt Quick's.
    QAccessible::installFactory(factory);
#endif
}
