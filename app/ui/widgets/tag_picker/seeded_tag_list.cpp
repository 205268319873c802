/*
 * Runs the seeding as a detached coroutine and opens the live query when it ends, whether it
 * succeeded or not. Until then m_query is null, which value() reports as loading and tags() as no
 * list; afterwards both read from the query, whose changes are passed on as changed().
 */
#include "ui/widgets/tag_picker/seeded_tag_list.h"

#include "database/tags_dao.h"
#include "providers/database_providers.h"
#include "ui/widgets/error_report.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace quillmere {

SeededTagList::SeededTagList(TagsDao& tags, QObject* parent) : QObject(parent), m_dao(tags)
{
    // The pointer and the DAO are parameters, not captures, because parameters live on in the
    // coroutine's frame while the lambda object is gone after this statement. The DAO is a
    // reference and must outlast the wait.
    [](QPointer<SeededTagList> self, TagsDao& dao) -> QCoro::Task<> {
        try {
            co_await dao.seedDefaultTags();
        } catch (...) {
            // The watch below meets the same fault and shows it as a failed list.
            error_report::log(u"Tags", u"Seeding the default tags failed", std::current_exception());
        }
        if (self)
            self->startWatching();
    }(QPointer<SeededTagList>(this), m_dao);
}

SeededTagList::~SeededTagList() = default;

void SeededTagList::startWatching()
{
    TagsDao* dao = &m_dao;
    m_query = std::make_unique<LiveQuery<QList<Tag>>>(
        streamStart<QList<Tag>>([dao] { return dao->watchAllTags(); }));
    connect(m_query.get(), &ChangeNotifier::changed, this, &SeededTagList::changed);
    // Tells views that value() now comes from the query, even if that has no list yet.
    emit changed();
}

AsyncValue<QList<Tag>> SeededTagList::value() const
{
    return m_query ? m_query->value() : AsyncValue<QList<Tag>>::loading();
}

const QList<Tag>* SeededTagList::tags() const
{
    if (!m_query || m_query->value().hasError())
        return nullptr;
    return m_query->value().valueOrNull();
}

void SeededTagList::reseed()
{
    [](QPointer<SeededTagList> self, TagsDao& dao) -> QCoro::Task<> {
        try {
            co_await dao.forceReseedDefaultTags();
        } catch (...) {
            error_report::log(u"Tags", u"Reseeding the default tags failed", std::current_exception());
            co_return;
        }
        // The watch follows the write by itself; this only wakes a view that waits on it.
        if (self)
            emit self->changed();
    }(QPointer<SeededTagList>(this), m_dao);
}

} // namespace quillmere

#include "moc_seeded_tag_list.cpp"
