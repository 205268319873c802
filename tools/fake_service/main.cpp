// Runs the fake of the service's server by hand, so the app can sign in and send feedback
// without the real service: quillmere_fake_service --port 8787, then start the app with
// QUILLMERE_API_BASE_URL and QUILLMERE_GOOGLE_AUTHORIZE_URL pointing at it (see README.md).

#include "support/fake_service/fake_service_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmere_fake_service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A fake of the Quillmere service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port to listen on (0: any free one)."),
                                        QStringLiteral("N"), QStringLiteral("8787"));
    parser.addOption(portOption);
    const QCommandLineOption tokenOption(QStringLiteral("mint-token"),
        QStringLiteral("Prints a live token of this user, for scripts and benchmarks that skip the sign-in."),
        QStringLiteral("USER"));
    parser.addOption(tokenOption);
    const QCommandLineOption sampleOption(QStringLiteral("sample-community"),
        QStringLiteral("Starts with two publications of Ann's (42 downloads), 12 followers and 5 followed."));
    parser.addOption(sampleOption);
    parser.process(application);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!ok || port > 65535) {
        err << "Not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    quillmere::test::FakeServiceServer server{static_cast<quint16>(port)};
    if (!server.isListening()) {
        err << "Could not listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    if (parser.isSet(sampleOption)) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        quillmere::test::FakePublication soups;
        soups.ownerId = QStringLiteral("u1");
        soups.title = QStringLiteral("Autumn soups");
        soups.tags = QStringLiteral("soup,autumn");
        soups.createdAtMs = now - 2LL * 24 * 3600 * 1000;
        soups.baseDownloads = 40;
        soups.recipes = QJsonArray{QJsonObject{{"id", "r1"}, {"title", "Roasted tomato soup"}, {"servings", "4"}}};
        quillmere::test::FakePublication bakes = soups;
        bakes.title = QStringLiteral("Weekend bakes");
        bakes.tags = QStringLiteral("baking");
        bakes.baseDownloads = 2;
        bakes.recipes = QJsonArray{QJsonObject{{"id", "r2"}, {"title", "Rye loaf"}}};
        server.community().add(soups);
        server.community().add(bakes);
        server.setFollowCounts(QStringLiteral("u1"), 12, 5);
    }
    const QString base = server.baseUrl().toString();
    out << "Fake service listening on " << base << Qt::endl
        << "  QUILLMERE_API_BASE_URL=" << base << Qt::endl
        << "  QUILLMERE_GOOGLE_AUTHORIZE_URL=" << server.authorizeUrl().toString() << Qt::endl
        << "Google sign-in signs in as u1 (Ann), Apple as u2 (Ben). Ctrl+C stops it." << Qt::endl;
    if (parser.isSet(tokenOption))
        out << "token " << server.mintToken(parser.value(tokenOption)) << Qt::endl;
    return application.exec();
}
