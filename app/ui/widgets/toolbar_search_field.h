#pragma once

#include "ui/widgets/search_field_chrome.h"

#include <QLineEdit>

#include <functional>

namespace quillmere {

// The desktop search box. Every edit reports the whole text at once (a screen that wants a
// debounce adds its own); the clear button shows while there is text, also text the caller set.
// The line edit plays the caller's text controller. Owned by its parent; GUI thread.
class ToolbarSearchField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolbarSearchField)

public:
    struct Options {
        std::function<void(const QString&)> onSubmit;
        bool autofocus = false;
        int width = -1; // unbounded
    };
    ToolbarSearchField(const QString& hint, std::function<void(const QString&)> onChanged,
        Options options, QWidget* parent = nullptr);

    SearchClearButton* clearButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Options m_options;
    SearchFieldChrome* m_chrome = nullptr;
    bool m_autofocusDone = false;
};

} // namespace quillmere
