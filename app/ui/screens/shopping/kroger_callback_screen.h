#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quillmere {

class GroceryService;
class TickSource;

// The page the grocery sign-in comes back to ("/kroger-callback" with "code", "error" and
// "state"): exchanges the code once, only for the sign-in this app started, and says how it
// went; after a connection it goes on to the shopping list by itself after 2 s. The "error"
// text comes from whoever opened the link, so it is shown as plain text and cut to 100
// characters. Owned by the router view; UI thread.
class KrogerCallbackScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KrogerCallbackScreen)

public:
    static constexpr int kLeaveAfterMs = 2'000;
    static constexpr qsizetype kErrorMaxChars = 100;

    struct Params {
        std::optional<QString> code;
        std::optional<QString> error;
        std::optional<QString> state;
    };
    enum class View { processing, connected, failed };

    // `leaveTimer` waits the 2 s after a connection; a real timer unless a test hands its own.
    KrogerCallbackScreen(GroceryService& grocery, Params params, std::unique_ptr<TickSource> leaveTimer = {},
        QWidget* parent = nullptr);
    ~KrogerCallbackScreen() override;

    View view() const { return m_view; }
    QString messageText() const;
    QPushButton* tryAgainButton() const { return m_tryAgain; }
    QPushButton* skipButton() const { return m_skip; }
    QPushButton* shoppingButton() const { return m_toShopping; }

    // "Kroger login was denied: " and the error, cut and made one line.
    static QString shownError(const QString& error);

private:
    QCoro::Task<void> processCallback();
    QCoro::Task<void> tryAgain();
    void showView(View view, QString messageKey);
    void goToShopping();

    GroceryService& m_grocery;
    Params m_params;
    std::unique_ptr<TickSource> m_leaveTimer;
    View m_view = View::processing;
    QString m_messageKey;
    QStackedWidget* m_faces = nullptr;
    QLabel* m_connectedMessage = nullptr;
    QLabel* m_failedMessage = nullptr;
    QPushButton* m_toShopping = nullptr;
    QPushButton* m_tryAgain = nullptr;
    QPushButton* m_skip = nullptr;
};

} // namespace quillmere
