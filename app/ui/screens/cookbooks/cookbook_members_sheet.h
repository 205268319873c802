#pragma once

#include "services/cookbooks/cookbook_member.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

class CookbookPictures;

// The people of one shared cookbook: its name, "People in this cookbook" and a row per member
// with a 40 px avatar and the name ("Member" without one). Content of an adaptive sheet, which
// owns it; GUI thread.
class CookbookMembersSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookMembersSheet)

public:
    CookbookMembersSheet(const QString& cookbookName, QList<CookbookMember> members, CookbookPictures& pictures,
        QWidget* parent = nullptr);

    QStringList rowNames() const;

private:
    QList<CookbookMember> m_members;
};

// Opens the sheet over context's window.
void showCookbookMembers(QWidget* context, const QString& cookbookName, const QList<CookbookMember>& members,
    CookbookPictures& pictures);

} // namespace quillmere
