#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "services/editor/tag_choices.h"
#include "ui/widgets/tag_picker/tag_create_dialog.h"

class QPushButton;
class QVBoxLayout;

namespace quillmere {

class FlowLayout;
class IdStamps;
class SeededTagList;
class TagPickerChip;
class TagPickerPrompt;
class TagSelectorSheet;
class TagsDao;

// The editor's tag field: the chosen tags as removable chips in sort order, an add button and
// the tag sheet behind it. It takes the chosen ids once, when made, then owns the choice and
// reports the whole list, in the order of choosing, after every change; ids without a tag row
// stay in it. A tag created from the sheet is written at once and chosen. Owned by the editor;
// GUI thread.
class TagPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagPicker)

public:
    enum class State { loading, failed, chips, prompt };

    TagPicker(TagsDao& tags, IdStamps& ids, QStringList selectedTagIds, QWidget* parent = nullptr);
    ~TagPicker() override;

    State state() const { return m_state; }
    const QStringList& selectedIds() const { return m_selection.ids(); }
    QList<TagPickerChip*> chips() const { return m_chips; }
    QPushButton* addButton() const { return m_add; }
    TagPickerPrompt* prompt() const { return m_prompt; }

    // Opens the tag sheet with the current choice.
    TagSelectorSheet* showTagSelector();
    void removeTag(const QString& id);

signals:
    // The chosen ids in the order of choosing.
    void changed(const QStringList& tagIds);

private:
    static QCoro::Task<void> createNewTag(QPointer<TagPicker> self, TagDraft draft);
    void showState();
    void report();

    TagsDao& m_dao;
    IdStamps& m_ids;
    TagSelection m_selection;
    State m_state = State::loading;
    SeededTagList* m_tags = nullptr;
    QList<TagPickerChip*> m_chips;

    QPushButton* m_add = nullptr;
    QVBoxLayout* m_pages = nullptr;
    QWidget* m_chipBox = nullptr;
    FlowLayout* m_chipFlow = nullptr;
    TagPickerPrompt* m_prompt = nullptr;
};

} // namespace quillmere
