#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "database/schema_rows.h"
#include "ui/widgets/tag_picker/tag_create_dialog.h"

class QListView;
class QPushButton;
class QLineEdit;
class QVBoxLayout;

namespace quillmere {

class CreateRow;
class ProgressRing;
class SeededTagList;
class TagListModel;
class TagsDao;

// The tag sheet behind the tag field: every tag of the library in sort order with a check box,
// a search that narrows by name (lower-cased, blanks kept) and offers to create the typed name,
// the create dialog, and, on an empty table, the view that loads the built-in tags. Every tick
// goes to the field at once through onToggle; a creation goes through onCreate and is not
// ticked here. Owned by its sheet; GUI thread.
class TagSelectorSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagSelectorSheet)

public:
    struct Texts {
        QString title = QStringLiteral("Select Tags");
        QString createNew = QStringLiteral("Create new tag");
        QString searchHint = QStringLiteral("Search or create tag...");
        QString create = QStringLiteral("Create Tag");
        QString noTags = QStringLiteral("No tags yet");
        QString organize = QStringLiteral("Tags help you organize your recipes");
        QString loadDefaults = QStringLiteral("Load Default Tags");
    };
    struct Callbacks {
        std::function<void(const QString& id, bool selected)> onToggle;
        std::function<void(const TagDraft& draft)> onCreate;
    };
    enum class State { loading, failed, empty, listed };

    TagSelectorSheet(TagsDao& tags, QStringList selectedTagIds, Callbacks callbacks, Texts texts,
        QWidget* parent = nullptr);
    ~TagSelectorSheet() override;

    // Opens the sheet over context's window (a draggable bottom sheet when narrow, a dialog when
    // wide), with the catalogue's texts; the sheet, or null without a window.
    static TagSelectorSheet* open(QWidget* context, TagsDao& tags, QStringList selectedTagIds,
        Callbacks callbacks);

    State state() const { return m_state; }
    QStringList tickedIds() const { return m_selected; }
    QString query() const { return m_query; }
    QLineEdit* searchBox() const { return m_search; }
    CreateRow* createRow() const { return m_createRow; }
    QListView* list() const { return m_list; }
    TagListModel* model() const { return m_model; }
    ProgressRing* spinner() const { return m_spinner; }
    QWidget* emptyView() const { return m_empty; }
    QPushButton* loadDefaultsButton() const { return m_loadDefaults; }
    QPushButton* createNewButton() const { return m_createNew; }
    // The open create dialog, or null.
    TagCreateDialog* createDialog() const { return m_dialog; }

    // Clicks the check box of a shown row.
    void toggleRow(int row);
    // Opens the create dialog with the name (none from the header button).
    TagCreateDialog* openCreateDialog(const QString& initialName = {});

private:
    void showState();

    Texts m_texts;
    Callbacks m_callbacks;
    QStringList m_selected;
    QString m_query;
    State m_state = State::loading;
    SeededTagList* m_tags = nullptr;

    QLineEdit* m_search = nullptr;
    QPushButton* m_createNew = nullptr;
    QVBoxLayout* m_pages = nullptr;
    CreateRow* m_createRow = nullptr;
    QListView* m_list = nullptr;
    TagListModel* m_model = nullptr;
    ProgressRing* m_spinner = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_loadDefaults = nullptr;
    QPointer<TagCreateDialog> m_dialog;
};

} // namespace quillmere
