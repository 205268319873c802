// Redirects of picture downloads outside the service: every hop is checked again, and https
// never goes down to http. A small TLS server on 127.0.0.1 answers with the redirect, its own
// certificate trusted for the length of the test.
#include <gtest/gtest.h>

#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

using namespace quillmere;
using namespace quillmere::test;
using namespace std::chrono_literals;

namespace image_download_redirect_test {

// A file that cannot be opened gives empty bytes and no error here; a certificate or key made from
// them is null.
QByteArray readData(const QString& name)
{
    QFile file(testDataDir() + QStringLiteral("/services/images/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every request with one redirect to `location`, then closes. Test thread.
class RedirectingTlsServer {
public:
    // The certificate and key are set before listening, so no connection can arrive without them.
    explicit RedirectingTlsServer(QByteArray location) : m_location(std::move(location))
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(readData("loopback_tls_cert.pem")));
        tls.setPrivateKey(QSslKey(readData("loopback_tls_key.pem"), QSsl::Rsa));
        m_server.setSslConfiguration(tls);
        // One signal may stand for several waiting connections, so the loop takes sockets until
        // the queue gives null.
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection()))
                serve(socket);
        });
        // No port is named, so the system picks a free one; tests learn it from port().
        m_server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_server.serverPort(); }
    int requests() const { return m_requests; }

private:
    // A request may arrive in pieces, so its bytes are gathered per socket until the blank line
    // that ends the headers. Only then is it counted and answered, which keeps m_requests at one
    // for a request that came in two reads.
    void serve(QSslSocket* socket)
    {
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            m_pending[socket] += socket->readAll();
            if (!m_pending[socket].contains("\r\n\r\n"))
                return;
            ++m_requests;
            m_pending.remove(socket);
            // Content-Length 0 tells the client that no body follows, and Connection: close that
            // it cannot send another request on this socket.
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // Bytes still waiting are written before the socket closes, so the answer is not cut
            // off.
            socket->disconnectFromHost();
        });
        // Frees each socket as soon as it is done; as a child of the server it would otherwise
        // stay until the server goes.
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    // Goes into the header as it is, so callers have to pass an address that is already encoded.
    QByteArray m_location;
    QSslServer m_server;
    QHash<QSslSocket*, QByteArray> m_pending;
    int m_requests = 0;
};

class ImageDownloadRedirectTest : public ::testing::Test {
protected:
    // The default TLS configuration belongs to the whole process, so the old one is saved before
    // the certificate is added to a copy. This happens before the test body runs, so clients made
    // there find the trusting default.
    ImageDownloadRedirectTest() : m_savedTls(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_savedTls;
        trusting.addCaCertificate(QSslCertificate(readData("loopback_tls_cert.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Also runs after a failed ASSERT, which only leaves the test body, so later tests do not
    // inherit the added certificate.
    ~ImageDownloadRedirectTest() override { QSslConfiguration::setDefaultConfiguration(m_savedTls); }

    QSslConfiguration m_savedTls;
    TempDir dir;
    FileExistsCache files;
    LoopbackHttpServer plain;
};

TEST_F(ImageDownloadRedirectTest, AnHttpsPictureThatRedirectsToPlainHttpIsRefused)
{
    RedirectingTlsServer tls(plain.url(u"/p.jpg").toEncoded());
    ASSERT_TRUE(QSslSocket::supportsSsl());
    // Both ports are admitted, so the address guard cannot be what stops the second hop; only the
    // step from https to http is left as the reason.
    auto context = makeTestContext(dir, 0, {tls.port(), plain.port()});
    ImageService images(context->http(), QUrl(QStringLiteral("https://api.example.invalid")), [] { return std::nullopt; },
                        dir.path(), files);
    LogCapture log;

    const ImageFetchResult result = await(images.downloadAndSaveImage(
        QUrl(QStringLiteral("https://127.0.0.1:%1/p.jpg").arg(tls.port())), "p.jpg"));

    EXPECT_FALSE(result.ok());
    // One request here and none at the plain server show that the redirect was received but not
    // followed.
    EXPECT_EQ(tls.requests(), 1) << log.lines().join('\n').toStdString();
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_TRUE(result.errorText.contains("https down to http")) << result.errorText.toStdString();
    // Hidden files are listed too, so a leftover under a dotted name would be noticed.
    EXPECT_TRUE(QDir(images.communityFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ImageDownloadRedirectTest, EachHopIsCheckedAgainstTheAddressGuard)
{
    // The first hop's port is admitted; the one it redirects to is not.
    LoopbackHttpServer unadmitted;
    // The redirect stays on https, so the rule against going down to http cannot explain the
    // refusal.
    RedirectingTlsServer tls(QStringLiteral("https://127.0.0.1:%1/p.jpg").arg(unadmitted.port()).toUtf8());
    auto context = makeTestContext(dir, 0, {tls.port()});
    ImageService images(context->http(), QUrl(QStringLiteral("https://api.example.invalid")), [] { return std::nullopt; },
                        dir.path(), files);

    const ImageFetchResult result = await(images.downloadAndSaveImage(
        QUrl(QStringLiteral("https://127.0.0.1:%1/p.jpg").arg(tls.port())), "p.jpg"));

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(tls.requests(), 1);
    EXPECT_EQ(unadmitted.requestCount(), 0);
    EXPECT_TRUE(result.errorText.contains("local or reserved address")) << result.errorText.toStdString();
}

} // namespace image_download_redirect_test
