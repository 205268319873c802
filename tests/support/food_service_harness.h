#pragma once

#include "database/usda_dao.h"
#include "services/net/http_client.h"
#include "services/nutrition/usda_service.h"
#include "support/loopback_http_server.h"
#include "support/test_database.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

namespace quillmere::test {

// A food service over a real SQLite file and a loopback food-search server, for the food
// service's and the calculator's tests. The server answers 404 until a test scripts
// "/usda/search". One per test.
class FoodServiceHarness {
public:
    // `seedPath` empty: the tests' 200-food seed list.
    explicit FoodServiceHarness(QString seedPath = {}, std::chrono::milliseconds deadline = std::chrono::seconds(10));
    ~FoodServiceHarness();

    static QString seedFoodsPath();
    static qsizetype seedFoodCount();

    UsdaService& service() { return *m_service; }
    LoopbackHttpServer& server() { return m_server; }
    HttpClient& http() { return *m_http; }
    // Another service on the same file and server, as a later start of the app makes one.
    std::unique_ptr<UsdaService> makeService(QString seedPath = {}) const;
    TestDatabase& database() { return m_database; }
    RawSqlite raw() { return RawSqlite(m_database.filePath()); }
    // Answers every search with this body.
    void answer(HttpResponse response);
    // {"foods":[...]} of the given elements.
    static QByteArray foods(std::initializer_list<QByteArray> elements);
    // A minimal server food with energy `kcal`, plus `more` members (",\"dataType\":...").
    static QByteArray food(qint64 fdcId, const char* description, double kcal = 100, const char* more = "");

private:
    TestDatabase m_database;
    LoopbackHttpServer m_server;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<UsdaService> m_service;
};

} // namespace quillmere::test
