#pragma once

#include "services/share/share_envelope.h"
#include "services/share/share_envelope_client.h"
#include "ui/screens/share/shared_recipe_view.h"
#include "utils/json.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class JoinFollowUps;
class ShareActionButton;
class ShareErrorFace;
class SharedListPreview;
class SharedRecipeTile;
class SharedRecipeView;
class SharerBanner;

// The page of the route "/s/:code": downloads what a share link holds without sign-in and
// shows it read-only (one recipe, a cookbook's recipes or a shopping list) with the one action
// that fits: save a recipe into the library, add a list to the user's lists, or join a live
// cookbook or list. Its four faces are loading, error, list and recipes; the saving flag
// disables every action while one runs. Every step after a wait checks the page is still there.
// Owned by the router view; UI thread.
class ShareViewerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareViewerScreen)

public:
    enum class Face { loading, error, shoppingList, recipes };

    // `followUps` is what a joined link needs from sync; none takes the context's.
    ShareViewerScreen(AppContext& context, QString code, QWidget* parent = nullptr, JoinFollowUps* followUps = nullptr);
    ~ShareViewerScreen() override;

    Face face() const;
    // "expired", "no_connection", "failed", or empty.
    QString errorKind() const { return m_errorKind; }
    QString title() const;
    bool isSaving() const { return m_saving; }
    const std::optional<ShareEnvelope>& envelope() const { return m_envelope; }
    // The recipes of the envelope: the one recipe, else the cookbook's.
    QList<Json> recipes() const;

    QLabel* titleLabel() const { return m_titleLabel; }
    QAbstractButton* closeButton() const { return m_close; }
    // The parts of the face shown; null when that face or part is not shown.
    QWidget* loadingView() const { return m_loadingView; }
    ShareErrorFace* errorFace() const { return m_errorFace; }
    SharedListPreview* listPreview() const { return m_listPreview; }
    SharerBanner* banner() const { return m_banner; }
    SharedRecipeView* recipeView() const { return m_recipeView; }
    QLabel* countLabel() const { return m_countLabel; }
    // The tiles made so far: a long cookbook gets its first screenful at once and the rest in
    // batches on the following turns of the event loop.
    const QList<SharedRecipeTile*>& tiles() const { return m_tiles; }
    // The save or join bar, or the list's button; null when there is none.
    ShareActionButton* bottomButton() const { return m_bottomButton; }

    // The envelope's client (tests shorten its wait).
    ShareEnvelopeClient& envelopeClient() { return m_client; }
    // Loads the link again, as Retry does.
    void retry();

signals:
    void faceChanged();

private:
    static QCoro::Task<void> fetch(QPointer<ShareViewerScreen> self);
    static QCoro::Task<void> promptSave(QPointer<ShareViewerScreen> self, Json recipe);
    static QCoro::Task<void> saveRecipe(QPointer<ShareViewerScreen> self, Json recipe, QString cookbookId);
    static QCoro::Task<void> importList(QPointer<ShareViewerScreen> self);
    static QCoro::Task<void> joinList(QPointer<ShareViewerScreen> self);
    static QCoro::Task<void> joinCookbook(QPointer<ShareViewerScreen> self);

    void rebuild();
    void clearFace();
    QWidget* buildRecipes();
    void addTiles(qsizetype count);
    void buildBottomBar();
    void setSaving(bool saving);
    void navigate(const QString& location);
    QString pictureAddress(const QString& path) const;

    AppContext& m_context;
    QString m_code;
    ShareEnvelopeClient m_client;
    JoinFollowUps* m_followUps = nullptr;
    std::optional<ShareEnvelope> m_envelope;
    QString m_errorKind;
    bool m_loading = true;
    bool m_saving = false;
    quint64 m_fetchGeneration = 0;
    quint64 m_faceGeneration = 0;

    QLabel* m_titleLabel = nullptr;
    QAbstractButton* m_close = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_face = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_loadingView = nullptr;
    ShareErrorFace* m_errorFace = nullptr;
    SharedListPreview* m_listPreview = nullptr;
    SharerBanner* m_banner = nullptr;
    SharedRecipeView* m_recipeView = nullptr;
    QLabel* m_countLabel = nullptr;
    QList<SharedRecipeTile*> m_tiles;
    QVBoxLayout* m_tileLayout = nullptr;
    SharedPictures m_tilePictures;
    ShareActionButton* m_bottomButton = nullptr;
};

} // namespace quillmere
