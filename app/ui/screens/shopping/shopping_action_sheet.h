#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

// One row of a shopping sheet, or a divider between rows.
struct ShoppingSheetEntry {
    QString objectName;
    QString icon;  // resource path of the leading glyph
    QString badge; // drawn instead of the icon, in a 44 px square badge; "" for none
    QString title;
    QString subtitle;
    std::function<void()> action;
    // Not empty: the row is drawn but not offered, and its tooltip says why.
    QString disabledReason = {};
    bool badged = false; // the glyph or badge text sits in a 44 px square
    bool divider = false;

    static ShoppingSheetEntry line() { return ShoppingSheetEntry{{}, {}, {}, {}, {}, {}, {}, false, true}; }
};

// The sheets of the shopping screen that are a title and a column of rows (more options, export,
// import, share): each row closes the sheet, then runs its action. Titles and subtitles are plain
// text, since a list name comes from the user, a file or the server. Content of an adaptive sheet,
// which owns it; GUI thread.
class ShoppingActionSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingActionSheet)

public:
    ShoppingActionSheet(const QString& title, const QList<ShoppingSheetEntry>& entries, QWidget* parent = nullptr);

    // The row of that object name, or null when the sheet has none.
    QPushButton* row(const QString& objectName) const;
    QStringList rowNames() const;

private:
    QPushButton* addRow(const ShoppingSheetEntry& entry);

    QList<QPushButton*> m_rows;
};

} // namespace quillmere
