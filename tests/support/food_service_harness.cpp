/*
 * Wires a UsdaService to a test database and a loopback server, through an HTTP client whose
 * policy admits that server's port. Tests script the search route with answer(), usually passing a
 * body built from foods() and food(). The members depend on each other in declaration order: the
 * server must exist before the client asks for its port, and the service is built last and
 * destroyed first.
 */
#include "support/food_service_harness.h"

#include "support/data_paths.h"
#include "utils/json.h"

#include <QFile>

namespace quillmere::test {

namespace {

std::unique_ptr<HttpClient> clientFor(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    return std::make_unique<HttpClient>(policy);
}

} // namespace

FoodServiceHarness::FoodServiceHarness(QString seedPath, std::chrono::milliseconds deadline)
    : m_http(clientFor(m_server.port()))
{
    m_service = std::make_unique<UsdaService>(UsdaDao(m_database.db()), *m_http, m_server.baseUrl().toString(),
        seedPath.isEmpty() ? seedFoodsPath() : seedPath, deadline);
}

// Shares this harness's database and client. No deadline is passed on, so one given to the
// constructor does not apply here.
std::unique_ptr<UsdaService> FoodServiceHarness::makeService(QString seedPath) const
{
    auto* self = const_cast<FoodServiceHarness*>(this);
    return std::make_unique<UsdaService>(UsdaDao(self->m_database.db()), *self->m_http,
        m_server.baseUrl().toString(), seedPath.isEmpty() ? seedFoodsPath() : seedPath);
}

// Gives -1 when the file cannot be opened, does not parse or is not an array.
qsizetype FoodServiceHarness::seedFoodCount()
{
    QFile file(seedFoodsPath());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const JsonParseResult parsed = parseJson(QByteArrayView(file.readAll()));
    return parsed.ok() && parsed.value.is_array() ? qsizetype(parsed.value.size()) : -1;
}

FoodServiceHarness::~FoodServiceHarness() = default;

QString FoodServiceHarness::seedFoodsPath()
{
    return sourceDir() + QStringLiteral("/tests/services/nutrition/data/seed_foods.json");
}

void FoodServiceHarness::answer(HttpResponse response)
{
    m_server.on("GET", u"/usda/search", std::move(response));
}

// Elements are joined unchecked, so broken JSON can be served too; no elements give {"foods":[]}.
QByteArray FoodServiceHarness::foods(std::initializer_list<QByteArray> elements)
{
    QByteArray body = "{\"foods\":[";
    bool first = true;
    for (const QByteArray& element : elements) {
        if (!first)
            body += ',';
        body += element;
        first = false;
    }
    return body + "]}";
}

// Texts go in unescaped: `description` must hold no quote and no "%3" or "%4", which a later arg()
// would fill in, and a non-empty `more` must start with a comma.
QByteArray FoodServiceHarness::food(qint64 fdcId, const char* description, double kcal, const char* more)
{
    return QStringLiteral(R"({"fdcId":%1,"description":"%2","foodNutrients":[{"nutrientId":1008,"amount":%3}]%4})")
        .arg(fdcId)
        .arg(QString::fromUtf8(description))
        .arg(kcal)
        .arg(QString::fromUtf8(more))
        .toUtf8();
}

} // namespace quillmere::test
