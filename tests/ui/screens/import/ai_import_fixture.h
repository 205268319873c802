#pragma once

#include <QFile>
#include <QPointer>
#include <QThread>
#include <QVariantMap>

#include "database/app_database.h"
#include "platform/file_picker_client.h"
#include "platform/plugin_registry.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "support/data_paths.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/screens/import/ai_import_screen.h"
#include "ui/widgets/app_snackbar.h"

namespace quillmere::test {

inline QString aiAnswerFile(const char* name)
{
    return testDataDir() + QStringLiteral("/ui/screens/import/data/") + QLatin1String(name);
}

inline QString aiAnswerText(const char* name)
{
    QFile file(aiAnswerFile(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The assistant import over a real library file in a themed window styled as the app styles
// its windows, with a router and a file-open plugin of our own that answers "pickFiles" with
// whatever the test sets. The closer records the close and removes the page as the router would.
struct AiImportHarness {
    explicit AiImportHarness(Brightness brightness = Brightness::light, QSize size = {720, 900})
        : context(makeTestContext(dir, 1'709'294'400'000))
        , window(themedWindow(size, brightness))
    {
        const ThemeData theme = *themeOf(window.get());
        window->setPalette(WidgetTheme::palette(theme));
        window->setStyleSheet(WidgetTheme::styleSheet(theme));
        plugins.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
            MethodChannel::SyncHandler([this](const QString& method, const QVariant& arguments) {
                if (method != QLatin1String("pickFiles"))
                    return ChannelReply::notImplemented(method);
                ++picks;
                pickArguments = arguments.toMap();
                return pickReply;
            })));
        await(database().customSelect(QStringLiteral("SELECT 1")));
        AppSnackbar::dismiss();
    }

    ~AiImportHarness()
    {
        delete screen.data();
        AppSnackbar::dismiss();
        settle();
    }

    AppDatabase& database() { return context->database().database(); }
    Observable<std::optional<QString>>& selectedCookbook() { return context->cookbooks().selectedCookbookId(); }

    AiImportScreen* open()
    {
        screen = new AiImportScreen(database(), selectedCookbook(), router, FilePickerClient(&plugins), window.get());
        screen->setCloser([this] {
            ++closes;
            screen->hide();
            screen->deleteLater();
        });
        screen->setGeometry(window->rect());
        screen->show();
        settle();
        return screen;
    }

    // The next pick chooses this file.
    void choose(const QString& path) { pickReply = ChannelReply::success(QStringList{path}); }

    // Keeps the database worker busy, so an import started now waits for it.
    QCoro::Task<void> holdDatabase(int ms)
    {
        return database().run([ms](SqliteConnection&) { QThread::msleep(ulong(ms)); });
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    TempDir dir;
    std::unique_ptr<AppContext> context;
    AppRouter router;
    PluginRegistry plugins;
    ChannelReply pickReply = ChannelReply::success(QStringList{});
    QVariantMap pickArguments;
    int picks = 0;
    std::unique_ptr<QWidget> window;
    QPointer<AiImportScreen> screen;
    int closes = 0;
};

} // namespace quillmere::test
