#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

// How a cookbook is shared: a one-time link, with the people it is shared with (the resource
// share sheet) and a community publication. Each row closes the sheet before its
// action runs. Content of an adaptive sheet, which owns it; GUI thread.
class CookbookShareSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookShareSheet)

public:
    CookbookShareSheet(const QString& cookbookName, std::function<void()> onLink, std::function<void()> onFamily,
        std::function<void()> onPublish, QWidget* parent = nullptr);

    QPushButton* linkRow() const { return m_link; }
    QPushButton* familyRow() const { return m_family; }
    QPushButton* publishRow() const { return m_publish; }

private:
    QPushButton* addRow(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action);

    QPushButton* m_link = nullptr;
    QPushButton* m_family = nullptr;
    QPushButton* m_publish = nullptr;
};

} // namespace quillmere
