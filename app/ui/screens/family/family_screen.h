#pragma once

#include "services/family/family_info.h"
#include "ui/widgets/choice_dialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AppRefreshIndicator;
class EmptyState;
class FamilyService;
class FamilyView;
class PageHeader;

// The page at "/settings/family": the signed-in user's family with its members, invite code and
// the actions the role allows, or the choice between creating and joining one. Its faces are
// loading, no family (the server said so, or nobody is signed in), not read (the server could
// not be asked: Retry) and the family. Every change ends with a fresh read; while an action
// runs the family's buttons are disabled. Every step after a wait checks that the page is still
// there. Owned by the router view; UI thread.
class FamilyScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyScreen)

public:
    enum class Face { loading, noFamily, notRead, family };

    explicit FamilyScreen(AppContext& context, QWidget* parent = nullptr);

    Face face() const { return m_face; }
    const std::optional<FamilyInfo>& family() const { return m_family; }
    bool isBusy() const { return m_busy; }

    // The parts of the face shown; null when another face is shown.
    FamilyView* familyView() const { return m_view; }
    AppRefreshIndicator* refresher() const { return m_refresher; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* joinButton() const { return m_join; }
    EmptyState* notReadView() const { return m_notRead; }

    // Reads the family again, through the loading face; what Retry and a pull do.
    QCoro::Task<void> reload();

signals:
    void faceChanged();

private:
    static QCoro::Task<void> load(QPointer<FamilyScreen> self);
    static QCoro::Task<bool> ensureSignedIn(QPointer<FamilyScreen> self);
    static QCoro::Task<void> showCreateDialog(QPointer<FamilyScreen> self);
    static QCoro::Task<void> createFamily(QPointer<FamilyScreen> self, QString name, bool retried);
    static QCoro::Task<void> showJoinDialog(QPointer<FamilyScreen> self);
    static QCoro::Task<void> regenerateCode(QPointer<FamilyScreen> self);
    static QCoro::Task<void> showRenameDialog(QPointer<FamilyScreen> self);
    // Asks the question; on yes runs the change with the buttons held, then reads the family
    // again and says `done`, or says it failed.
    using Change = std::function<QCoro::Task<bool>(FamilyService&)>;
    static QCoro::Task<void> confirmChange(QPointer<FamilyScreen> self, ChoiceDialogParts question, Change change, QString done);
    void confirmKick(const FamilyMemberInfo& member);
    void confirmDelete();
    void confirmLeave();
    // After a failed change: the generic error toast, then a fresh read of what the server holds.
    static QCoro::Task<void> failed(QPointer<FamilyScreen> self);

    void rebuild();
    QWidget* buildNoFamily();
    QWidget* buildFamily();
    // Starts an action unless one runs; false when one does.
    bool begin();
    void end();
    void copyCode();
    void copyLink();
    void invite();

    AppContext& m_context;
    std::optional<FamilyInfo> m_family;
    Face m_face = Face::loading;
    bool m_busy = false;
    quint64 m_loadGeneration = 0;

    QVBoxLayout* m_page = nullptr;
    QWidget* m_body = nullptr;
    FamilyView* m_view = nullptr;
    AppRefreshIndicator* m_refresher = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_join = nullptr;
    EmptyState* m_notRead = nullptr;
};

} // namespace quillmere
