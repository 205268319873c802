#pragma once

#include "database/schema_rows.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class AppRouter;
class CookbookActions;
class CookbookCoverBox;
class ProgressRing;

// The page that makes a cookbook or edits one ("/cookbook/:cookbookId/edit"): its name,
// description and cover picture, and in edit mode its recipe count and Delete, never of the
// last cookbook. The id "new", spelt so, is create mode; an id with no row shows a plain
// not-found face without Save or Delete, and a shared cookbook the user may only view opens
// read-only. Nothing is written before Save; the cover file is copied in when picked. Owned by
// the router view; UI thread.
class CookbookEditScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookEditScreen)

public:
    enum class Face { loading, form, notFound };

    CookbookEditScreen(AppContext& context, QString cookbookId, QWidget* parent = nullptr);
    ~CookbookEditScreen() override;

    bool isEditing() const { return m_editing; }
    Face face() const { return m_face; }
    bool isReadOnly() const { return m_readOnly; }
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& coverPath() const { return m_coverPath; }

    QLabel* titleLabel() const { return m_title; }
    QPushButton* saveButton() const { return m_save; }
    // Null in create mode.
    QToolButton* deleteButton() const { return m_delete; }
    CookbookCoverBox* coverBox() const { return m_cover; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* nameError() const { return m_nameError; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    // Null in create mode.
    QLabel* recipeCountLabel() const { return m_count; }

    // What the controls start; each ignores a second start while the first runs.
    void save();
    void remove();
    AdaptiveSheet* openCoverOptions();

signals:
    // After a write, just before the page leaves.
    void closed();

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    void load();
    void showFace(Face face);
    void setSaving(bool saving);
    void setCoverPath(std::optional<QString> path);
    void refreshCount();
    void applyReadOnly();
    void leave();
    CookbookActions actions() const;
    QCoro::Task<> runSave();
    QCoro::Task<> runDelete();
    QCoro::Task<> pickCover();

    AppContext& m_context;
    QString m_cookbookId;
    bool m_editing = false;
    Face m_face = Face::loading;
    bool m_readOnly = false;
    bool m_saving = false;
    bool m_deleting = false;
    bool m_picking = false;
    std::optional<Cookbook> m_loaded;
    std::optional<QString> m_coverPath;
    quint64 m_countGeneration = 0;
    QPointer<AppRouter> m_router;
    quint64 m_entryKey = 0;

    QLabel* m_title = nullptr;
    QToolButton* m_delete = nullptr;
    QPushButton* m_save = nullptr;
    ProgressRing* m_saveRing = nullptr;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_formFace = nullptr;
    QWidget* m_notFoundFace = nullptr;
    CookbookCoverBox* m_cover = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace quillmere
