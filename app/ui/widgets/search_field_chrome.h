#pragma once

#include <QAbstractButton>
#include <QObject>

#include <functional>

class QLineEdit;

namespace quillmere {

// The measures of one kind of search box.
struct SearchFieldLook {
    int height = 34;
    double radius = 8;
    double textSize = 13.5;
    int searchIconSize = 17;
    int searchIconBox = 32;
    int closeIconSize = 16;
    int clearBox = 28;
};

// The clear button inside a search box: a close icon in the muted ink. Owned by the field;
// GUI thread.
class SearchClearButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchClearButton)

public:
    SearchClearButton(int box, int iconSize, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_iconSize = 16;
};

// What the desktop and the touch search boxes share: every edit reported at once with the
// whole text, Enter reporting a submit, and a clear button that shows while there is text (also
// text the caller set) and that empties the field and then reports the empty text. The line
// edit plays the caller's text controller; the chrome never owns more than its clear button.
// Paints the box behind the text, copied from a stamp: the field is repainted whenever a toast
// slides over the toolbar. A child of its field; GUI thread.
class SearchFieldChrome final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchFieldChrome)

public:
    using TextAction = std::function<void(const QString&)>;

    SearchFieldChrome(QLineEdit* field, const SearchFieldLook& look, TextAction onChanged,
        TextAction onSubmit);

    SearchClearButton* clearButton() const { return m_clear; }
    // Paints fill, border and search icon; the field calls it before painting its text.
    void paintFrame();
    // Keeps the clear button at the end of the field; the field calls it when resized.
    void placeClearButton();
    // Restyles text colours after a theme change.
    void applyTheme();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    SearchFieldLook m_look;
    TextAction m_onChanged;
    TextAction m_onSubmit;
    SearchClearButton* m_clear = nullptr;
};

} // namespace quillmere
