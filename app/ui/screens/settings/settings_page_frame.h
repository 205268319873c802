#pragma once

#include "platform/preference_store.h"
#include "ui/widgets/elided_label.h"

#include <functional>

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace quillmere {

// The frame the simple settings pages share: the header with its back button over a scroller
// whose content is a centred column at most `maxWidth` wide. The page fills `column`.
struct SettingsPageFrame {
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
};

// Lays `page` out as a header titled `title` over the scroller; the header's back button goes back
// in the page's nearest navigator.
SettingsPageFrame buildSettingsPageFrame(QWidget* page, const QString& title, int maxWidth = 760);

// After a setter: a write that was not kept redraws the page from the record (so a switch flips
// back) and says so in a toast; a kept one does nothing more.
void reportSettingWrite(QWidget* page, const PreferenceWriteResult& result, const std::function<void()>& redraw);

// A bold section header in the accent colour.
ElidedLabel* settingsSectionHeader(const QString& text, QWidget* parent);

} // namespace quillmere
