#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class AppContext;
class CrossFadeStack;
class ProgressRing;
class TransferModeCard;

// The page at "/transfer": sends this library to another installation (a one-time code and its
// QR picture) or receives one by the other device's code, through the context's transfer
// service. Three views (the choice, send, receive) cross-fade in a column at most 600 wide;
// each keeps its state until the page closes. The receive side signs this device in with the
// sender's account only when it is signed out. After every wait nothing happens if the page has
// gone. Owned by the router view; UI thread.
class TransferScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransferScreen)

public:
    enum class Mode { picker, send, receive };
    static constexpr int kMaxWidth = 600;
    static constexpr int kFadeMs = 300;
    static constexpr int kQrSide = 180;
    static constexpr int kQrQuietZone = 10;

    explicit TransferScreen(AppContext& context, QWidget* parent = nullptr);
    ~TransferScreen() override;

    // What a typed or pasted code becomes: A-Z, a-z and 0-9 kept, upper-cased, at most six.
    static QString codeFieldText(const QString& typed);

    Mode mode() const { return m_mode; }
    CrossFadeStack* views() const { return m_views; }
    TransferModeCard* sendCard() const { return m_sendCard; }
    TransferModeCard* receiveCard() const { return m_receiveCard; }
    QLineEdit* codeField() const { return m_codeField; }
    QPushButton* importButton() const { return m_importButton; }
    QPushButton* scanTile() const { return m_scanTile; }
    // The error under the code field, or the send view's; empty when none shows.
    QString receiveError() const { return m_receiveError.value_or(QString()); }
    QString sendError() const { return m_sendError.value_or(QString()); }
    const std::optional<QString>& code() const { return m_code; }
    bool isPreparing() const { return m_preparing; }
    bool isReceiving() const { return m_receiving; }
    bool hasReceived() const { return m_received; }
    bool accountSignedIn() const { return m_accountSignedIn; }
    // The QR picture the send view shows, as drawn.
    QImage qrImage() const { return m_qrImage; }
    QWidget* sendView() const { return m_sendView; }
    QWidget* receiveView() const { return m_receiveView; }

    void showMode(Mode mode);
    // Back: from send or receive to the choice; from the choice off the page.
    void goBack();
    QCoro::Task<> prepareSend();
    void submitCode();

private:
    QWidget* buildHeader();
    QWidget* buildPicker();
    QWidget* buildSendView();
    QWidget* buildReceiveView();
    // The send view's content for the state as it stands.
    void refreshSend();
    void refreshReceive();
    QCoro::Task<> receiveData(QString code);
    void codeEdited(const QString& text);
    void copyCode();
    void scanQr();

    AppContext& m_context;
    Mode m_mode = Mode::picker;
    CrossFadeStack* m_views = nullptr;
    QWidget* m_picker = nullptr;
    QWidget* m_sendView = nullptr;
    QWidget* m_sendContent = nullptr;
    QWidget* m_receiveView = nullptr;
    QWidget* m_receiveForm = nullptr;
    QWidget* m_receiveDone = nullptr;
    TransferModeCard* m_sendCard = nullptr;
    TransferModeCard* m_receiveCard = nullptr;
    QPushButton* m_scanTile = nullptr;
    QLineEdit* m_codeField = nullptr;
    QLabel* m_codeError = nullptr;
    QPushButton* m_importButton = nullptr;
    ProgressRing* m_importSpinner = nullptr;
    QLabel* m_importedLine = nullptr;
    QWidget* m_accountLine = nullptr;

    // Send side.
    std::optional<QString> m_code;
    bool m_preparing = false;
    bool m_ready = false;
    std::optional<QString> m_sendError;
    int m_recipesCount = 0;
    int m_cookbooksCount = 0;
    QImage m_qrImage;
    // Receive side.
    bool m_receiving = false;
    std::optional<QString> m_receiveError;
    bool m_received = false;
    int m_importedCount = 0;
    bool m_accountSignedIn = false;
};

} // namespace quillmere
