#pragma once

#include "database/usda_dao.h"
#include "models/nutrition_data.h"
#include "services/nutrition/usda_food_result.h"
#include "utils/cancel_token.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// Finds foods for ingredient names and turns a food's amounts per 100 g into a NutritionData. Foods
// come from the seed asset (copied once into usda_foods), the foods cached there and the service's
// own food search, asked only when the local answer is short or weak; the user's choice for a name
// is remembered. The asset is parsed and checked on a worker and written in one transaction. The
// food search is asked only at an https address, within 10 s; at most `limit` of its foods are
// kept, each read by UsdaFoodResult's rules, and cached for good. One per open database, owned by
// the app context beside its DatabaseProviders; UI thread, statements on the database worker.
class UsdaService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UsdaService)

public:
    static constexpr std::chrono::milliseconds kServerDeadline = std::chrono::seconds(10);

    // `foodSearchBaseUrl` is the build setting; `assetPath` a file or resource path.
    UsdaService(UsdaDao dao, HttpClient& http, QString foodSearchBaseUrl, QString assetPath = defaultAssetPath(),
        std::chrono::milliseconds serverDeadline = kServerDeadline, QObject* parent = nullptr);
    ~UsdaService() override;

    // The bundled asset: the compiled-in resource, else an assets folder beside the program.
    static QString defaultAssetPath();

    // Seeds the local table once when it holds no seeded food; a call while one runs awaits it.
    QCoro::Task<> initialize();
    // At most `limit` foods, best first. A cancelled token aborts the server request in flight.
    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int limit, CancelToken cancel = {});
    // The saved choice for the name, else the best-scoring search candidate (flagged uncertain
    // below 0.4), else none.
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString ingredientName, CancelToken cancel = {});
    // The saved choices with a cached food among the names, in one read, keyed by the names as
    // given.
    QCoro::Task<QMap<QString, UsdaFoodResult>> savedChoicesFor(QStringList ingredientNames);
    QCoro::Task<> saveIngredientMapping(qint64 fdcId, QString ingredientName);

    // The 35 nutrients for `grams` of a food, unrounded; nutrients the map lacks stay absent.
    static NutritionData calculateNutrition(const QMap<int, double>& nutrients, double grams);

    // The match score of a food for a lower-cased, trimmed query and its words.
    static double scoreMatch(const QString& query, const QSet<QString>& queryWords, const UsdaFoodResult& food);
    static double categoryBonus(const QString& query, const UsdaFoodResult& food);
    // The query words: pieces at runs of white space, 2 characters or more.
    static QSet<QString> queryWordsOf(const QString& query);

    bool isInitialized() const { return m_isInitialized; }

Q_SIGNALS:
    void initializeFinished();

private:
    QCoro::Task<> loadBundledData();
    QCoro::Task<QList<UsdaFoodResult>> searchServer(QString query, int limit, CancelToken cancel);
    QCoro::Task<> cacheFoodResult(UsdaFoodResult food);
    static bool hasGoodLocalMatch(const QString& query, const QList<UsdaFoodResult>& local);

    UsdaDao m_dao;
    HttpClient& m_http;
    QString m_foodSearchBaseUrl;
    QString m_assetPath;
    std::chrono::milliseconds m_serverDeadline = kServerDeadline;
    bool m_isInitialized = false;
    bool m_isInitializing = false;
};

} // namespace quillmere
