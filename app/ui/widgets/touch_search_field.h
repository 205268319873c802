#pragma once

#include "ui/widgets/search_field_chrome.h"

#include <QLineEdit>

#include <functional>

namespace quillmere {

// The search box of the narrow layouts: the desktop box's behaviour at touch size, full width.
// While it has the focus, a press anywhere outside it takes the keyboard focus away from
// whatever holds it. The line edit plays the caller's text controller. Owned by its parent;
// GUI thread.
class TouchSearchField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchSearchField)

public:
    TouchSearchField(const QString& hint, std::function<void(const QString&)> onChanged,
        std::function<void(const QString&)> onSubmit = {}, QWidget* parent = nullptr);

    SearchClearButton* clearButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchFieldChrome* m_chrome = nullptr;
    bool m_watchingOutside = false;
};

} // namespace quillmere
