#pragma once

#include "services/community/community_tag_selection.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class CommunityTagChip;
class FlowLayout;

// Where a publisher chooses a publication's tags: the "n/5 tags selected" counter, the 20
// curated tags as chips, the chosen custom tags as removable chips after them, and a field that
// adds a custom tag on Return or with its add button. After every tap and every added tag it
// reports its whole selection through tagsChanged, also when the limit refused the tap. The
// owner keeps what it was told; handing the picker a list again replaces the selection only
// under a new generation number, so an owner that redraws with the list it was given loses
// nothing. Fetches nothing. Owned by its parent (an edit sheet, a wizard step); GUI thread.
class CommunityTagPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityTagPicker)

public:
    explicit CommunityTagPicker(const QStringList& tags, QWidget* parent = nullptr);

    // The owner's list: taken only when `generation` differs from the one the picker holds
    // (it starts at 0 with the list it was made with).
    void setTags(const QStringList& tags, quint64 generation);
    const QStringList& selectedTags() const { return m_selection.tags(); }

    // What a chip tap and the add button do.
    void toggle(const QString& tag);
    void addCustomTag();

    QLineEdit* field() const { return m_field; }

signals:
    void tagsChanged(const QStringList& tags);

private:
    void refresh();

    CommunityTagSelection m_selection;
    QLabel* m_counter = nullptr;
    FlowLayout* m_chips = nullptr;
    QList<CommunityTagChip*> m_curated;
    QList<CommunityTagChip*> m_custom;
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace quillmere
