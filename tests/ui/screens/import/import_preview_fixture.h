/*
 * Sets up the import preview over a library on disk and gives tests the means to fill it, slow it
 * down and see how the page closed. Tests add library recipes first, may then hold the database,
 * and call open() last, because opening starts the duplicate check.
 */
#pragma once

#include <QPointer>
#include <QRandomGenerator>
#include <QImage>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/screens/import/import_preview_screen.h"
#include "ui/widgets/app_snackbar.h"

namespace quillmere::test {

// A preview over a real library file in a themed window, with a loopback picture server and a
// router; the closer records the close and removes the page as the router would.
struct ImportPreviewHarness {
    explicit ImportPreviewHarness(Brightness brightness = Brightness::light, QSize size = {720, 900})
        : context(makeTestContext(dir, 1'709'294'400'000, {server.port()}))
        , window(themedWindow(size, brightness))
    {
        // Waits until the library has answered one query, so tests start from a database that is
        // already working.
        await(database().customSelect(QStringLiteral("SELECT 1")));
    }

    // The page goes before the window, router and database it refers to. It may already be gone,
    // and deleting null is harmless.
    ~ImportPreviewHarness()
    {
        delete screen.data();
        AppSnackbar::dismiss();
        settle();
    }

    AppDatabase& database() { return context->database().database(); }

    void addLibraryRecipe(const QString& id, const QString& title, const QStringList& ingredients = {})
    {
        await(database().insert(RecipesCompanion::insert(id, QStringLiteral("starter"), title)));
        for (qsizetype i = 0; i < ingredients.size(); ++i)
            await(database().insert(IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i, ingredients.at(i))));
    }

    // Keeps the database worker busy, so a duplicate check started now waits for it.
    QCoro::Task<void> holdDatabase(int ms)
    {
        // The sleep runs as a database job, so work queued after it waits its turn.
        return database().run([ms](SqliteConnection&) { QThread::msleep(ulong(ms)); });
    }

    // With waitForCheck false it returns while the check is still running. The returned pointer is
    // valid only until the page closes.
    ImportPreviewScreen* open(QList<ImportedRecipe> records, std::optional<QString> sourceUrl = std::nullopt,
        bool waitForCheck = true)
    {
        screen = new ImportPreviewScreen(database(), ImportPreviewScreen::saverFor(*context, window.get()), router,
            {std::move(records), QStringLiteral("starter"), std::move(sourceUrl)}, window.get());
        // The closer is called from inside the page, so the page is deleted later and not at once.
        screen->setCloser([this] {
            ++closes;
            screen->hide();
            screen->deleteLater();
        });
        screen->setGeometry(window->rect());
        screen->show();
        if (waitForCheck)
            waitUntil([this] { return !screen || screen->duplicatesChecked(); });
        return screen;
    }

    // The fixed seed gives the same bytes on each run, and noise hardly compresses. The mask makes
    // each pixel opaque.
    static QByteArray noisyPng()
    {
        QImage image(40, 40, QImage::Format_RGB32);
        QRandomGenerator random(5);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000);
        return encodedImage(image, "PNG");
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // The context is built from dir and server, so both must be declared before it.
    TempDir dir;
    LoopbackHttpServer server;
    std::unique_ptr<AppContext> context;
    AppRouter router;
    std::unique_ptr<QWidget> window;
    QPointer<ImportPreviewScreen> screen;
    int closes = 0;
};

} // namespace quillmere::test
