#pragma once

// Qt 6.4 reports every Qt Quick item as enabled to assistive technology: a disabled "Punch in"
// or "Undo" is announced as a button that can be pressed. This adds the disabled state (and
// takes away "focusable") for disabled controls, and tells a screen reader when it changes.
// Installed once, before the first window. Harmless where Qt already reports it.
void installAccessibleStates();
