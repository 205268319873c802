/*
 * Compares IsbnLookupService::normalize with python3-stdnum on 10,000 generated inputs.
 * pythonWithStdnum finds an interpreter that can import the module, and the test is skipped when
 * there is none. IsbnSamples makes the inputs from a fixed seed by building a number and then
 * damaging it with a few edits. One Python process gets them as a JSON list and answers in the
 * same order, a string for a valid number and null otherwise, so the two sides are matched by
 * index.
 */
#include <gtest/gtest.h>

#include "services/import/lookup/isbn_lookup_service.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <random>

using namespace quillmere;

namespace isbn_stdnum_test {

// The Debian package python3-stdnum (scripts/install-deps) answers for ISO 2108: the input is
// first reduced by our own step 1 (upper case, digits and "X" only), which stdnum does not do.
// stdnum pads nine characters with a leading zero, which normalisation does not, so it is asked
// only about ten and thirteen.
const char* const kOracle = R"(
import json, re, sys
from stdnum import isbn
answers = []
for text in json.load(sys.stdin):
    kept = re.sub('[^0-9X]', '', text.upper())
    ok = len(kept) in (10, 13) and isbn.is_valid(kept)
    answers.append(isbn.compact(isbn.to_isbn13(kept)) if ok else None)
print(json.dumps(answers))
)";

QString pythonWithStdnum()
{
    // The system interpreter is tried first, because the Debian package serves that one while PATH
    // may lead to another installation without the module.
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates.append(onPath);
    for (const QString& python : candidates) {
        if (!QFileInfo(python).isExecutable())
            continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import stdnum.isbn")});
        // waitForFinished also returns false when the process could not start, and a failed import
        // gives a non-zero exit code, so both lead to the next candidate.
        if (probe.waitForFinished(20'000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return python;
    }
    return {};
}

class IsbnSamples {
public:
    QStringList make(int count)
    {
        QStringList samples;
        while (samples.size() < count)
            samples.append(mutate(base()));
        return samples;
    }

private:
    // n must be at least 1; the distribution includes both ends, hence n - 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QChar digit() { return QChar(u'0' + below(10)); }

    QString isbn10()
    {
        QString text;
        int sum = 0;
        for (int i = 0; i < 9; ++i) {
            text.append(digit());
            sum += (text.back().unicode() - u'0') * (10 - i);
        }
        // For 030640615 the weighted sum is 130, 130 % 11 is 9 and the check digit 2. The outer %
        // 11 turns 11 into 0; a 10 is written as X.
        const int check = (11 - sum % 11) % 11;
        text.append(check == 10 ? QChar(u'X') : QChar(u'0' + check));
        return text;
    }

    QString isbn13()
    {
        QString text = below(2) ? QStringLiteral("978") : QStringLiteral("979");
        if (below(8) == 0)
            text = QString(digit()) + digit() + digit(); // another EAN prefix
        int sum = 0;
        for (int i = 0; i < 12; ++i) {
            if (i >= 3)
                text.append(digit());
            sum += (text[i].unicode() - u'0') * (i % 2 ? 3 : 1);
        }
        // For 978030640615 the sum is 93, which gives 10 - 3 = 7. The outer % 10 turns 10 into 0.
        text.append(QChar(u'0' + (10 - sum % 10) % 10));
        return text;
    }

    QString base()
    {
        switch (below(4)) {
        case 0: return isbn10();
        case 1: return isbn13();
        case 2: {
            QString digits;
            // Gives 8 to 15 characters, so lengths on both sides of ten and thirteen occur, with
            // an X possible at any place.
            for (int n = 8 + below(8); n > 0; --n)
                digits.append(below(12) == 0 ? QChar(u'X') : digit());
            return digits;
        }
        default: return below(2) ? isbn10().toLower() : isbn13();
        }
    }

    QString mutate(QString text)
    {
        // The 10 and 13 in two labels are digits that survive the reduction: "ISBN-10: " before
        // ten characters leaves twelve.
        static const QStringList labels{u"ISBN "_qs, u"ISBN-10: "_qs, u"ISBN-13: "_qs, u"isbn:"_qs, u"Isbn "_qs};
        // "x" becomes a kept X once upper-cased, while the two non-ASCII digits are dropped by the
        // oracle's pattern.
        static const QStringList noise{u"-"_qs, u" "_qs, u"x"_qs, u"a"_qs, u"\u0660"_qs, u"\uFF11"_qs, u"\u00B7"_qs};
        for (int edits = below(4); edits > 0; --edits) {
            const qsizetype at = text.isEmpty() ? 0 : below(int(text.size()));
            switch (below(7)) {
            case 0: if (!text.isEmpty()) text[at] = digit(); break;
            case 1: if (at + 1 < text.size()) std::swap(text[at], text[at + 1]); break;
            case 2: text.insert(at, digit()); break;
            case 3: if (!text.isEmpty()) text.remove(at, 1); break;
            case 4: text.insert(at, noise[below(int(noise.size()))]); break;
            case 5: text.prepend(labels[below(int(labels.size()))]); break;
            default: text.insert(at, u'-'); break;
            }
        }
        return text;
    }

    std::mt19937 m_random{20240601};
};

TEST(IsbnNormalizeAgainstStdnum, AgreesOnValidityAndTheIsbn13Of10000Inputs)
{
    const QString python = pythonWithStdnum();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with the stdnum module (Debian package python3-stdnum) is not installed";

    const QStringList samples = IsbnSamples().make(10'000);
    QProcess oracle;
    oracle.start(python, {QStringLiteral("-c"), QString::fromLatin1(kOracle)});
    ASSERT_TRUE(oracle.waitForStarted(20'000));
    oracle.write(QJsonDocument(QJsonArray::fromStringList(samples)).toJson(QJsonDocument::Compact));
    // json.load reads to the end of its input, so the script would not answer while this channel
    // stays open.
    oracle.closeWriteChannel();
    ASSERT_TRUE(oracle.waitForFinished(120'000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    const QJsonArray answers = QJsonDocument::fromJson(oracle.readAllStandardOutput()).array();
    ASSERT_EQ(answers.size(), samples.size());

    int valid = 0;
    int disagreements = 0;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const std::optional<QString> ours = IsbnLookupService::normalize(samples[i]);
        const std::optional<QString> theirs = answers[i].isNull() ? std::nullopt : std::optional(answers[i].toString());
        valid += theirs.has_value();
        // The first 20 differences are printed, but the counter goes on so that the final figure
        // is the full one.
        if (ours != theirs && ++disagreements <= 20) {
            ADD_FAILURE() << "input \"" << samples[i].toStdString() << "\": ours "
                          << ours.value_or(u"none"_qs).toStdString() << ", stdnum "
                          << theirs.value_or(u"none"_qs).toStdString();
        }
    }
    EXPECT_EQ(disagreements, 0);
    // Enough of both kinds to mean something.
    EXPECT_GT(valid, 1000);
    EXPECT_GT(samples.size() - valid, 1000);
}

} // namespace isbn_stdnum_test
