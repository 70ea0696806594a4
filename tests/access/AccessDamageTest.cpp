#include "AccessSupport.h"
#include "Fixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;
using fixtures::OpenClient;
using access_tests::OpenJet;

namespace {

// A file that can't be opened gives an empty array, which SetUp takes as a missing sample.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes damaged copies of a real file and reads them whole.
class DamagedCopies {
protected:
    // Opens bytes written to a file of their own, reads every table, and returns the error raised,
    // or "" when all went through. Views only reread what the tables hold.
    QString OpenAndReadAll(const QByteArray& bytes)
    {
        // The counter gives each call its own path, so a copy loaded earlier can't be mistaken for
        // this one.
        const QString path = dir_.path() + QStringLiteral("/copy%1.mdb").arg(++copies_);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        try {
            const ConnectionPtr cn = OpenJet(path);
            for (const QString& name : fixtures::SchemaNames(cn, QStringLiteral("TABLE")))
                OpenClient(cn, QStringLiteral("SELECT * From  [") + name + u']');
            return QString();
        } catch (const runtime::Error& e) {
            // An empty description would look like success to the tests, as "" stands for no
            // error.
            EXPECT_FALSE(e.Description().isEmpty());
            return e.Description();
        }
    }

    QTemporaryDir dir_;
    int copies_ = 0;
};

class DamagedFiles : public DamagedCopies, public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        original_ = ReadAll(fixtures::AccessTestFile(QString::fromUtf8(GetParam())));
        ASSERT_FALSE(original_.isEmpty()) << GetParam();
        ASSERT_TRUE(dir_.isValid());
        pageSize_ = original_.at(0x14) == 0 ? 2048 : 4096;
    }

    QByteArray original_;
    int pageSize_ = 4096;
};

TEST_P(DamagedFiles, ACutFileGivesAClearError)
{
    // Integer division keeps the quarter and half cuts on page borders: 101 pages of 2048 bytes
    // give 25 * 2048 = 51200.
    const qsizetype pages = original_.size() / pageSize_;
    for (const qsizetype cut : {qsizetype(0), qsizetype(100), qsizetype(pageSize_), qsizetype(pageSize_) * 2 + 1,
                                qsizetype(pageSize_) * 3, pages / 4 * pageSize_, pages / 2 * pageSize_,
                                (pages - 1) * pageSize_, original_.size() - 1}) {
        SCOPED_TRACE(cut);
        const QString message = OpenAndReadAll(original_.left(cut));
        // An error is required below three pages or off a page border. With 2048-byte pages, 4097
        // must fail, while 6144 may pass or fail.
        if (cut < pageSize_ * 3 || cut % pageSize_ != 0) {
            EXPECT_FALSE(message.isEmpty());
        }
    }
}

TEST_P(DamagedFiles, OverwrittenBytesAreReadOrReportedAsDamage)
{
    // Garbage over the catalog, over table definitions and over data pages, in several patterns.
    QRandomGenerator random(20240611);
    const qsizetype pages = original_.size() / pageSize_;
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = original_;
        const qsizetype page = round < 6 ? 2 : 1 + random.bounded(pages - 1);
        const qsizetype offset = page * pageSize_ + random.bounded(pageSize_ - 64);
        const int length = 1 + int(random.bounded(64));
        for (int i = 0; i < length; ++i)
            bytes[offset + i] = char(round % 3 == 0 ? 0xFF : round % 3 == 1 ? 0x00 : random.bounded(256));
        SCOPED_TRACE(QStringLiteral("page %1 offset %2 length %3").arg(page).arg(offset).arg(length).toStdString());
        // Garbage that still parses reads as values; anything else is the damaged-file error.
        const QString message = OpenAndReadAll(bytes);
        if (!message.isEmpty()) {
            EXPECT_TRUE(message.contains(QStringLiteral("' is damaged: "))) << message.toStdString();
        }
    }
}

TEST_P(DamagedFiles, AWrongHeaderIsNotAnAccessFile)
{
    QByteArray bytes = original_;
    // Eight bytes replace eight, so nothing behind them moves.
    bytes.replace(4, 8, "Garbage!");
    EXPECT_TRUE(OpenAndReadAll(bytes).contains(u"neither an Access nor an SQLite database"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFiles,
                         ::testing::Values("nwind.mdb", "DateTestDatabase.mdb", "calcFieldTestV2010.accdb",
                                           "extDateTestV2019.accdb"),
                         [](const auto& info) { return QString::fromUtf8(info.param).section(u'.', 0, 0).toStdString(); });

// A stored value whose own framing does not hold is reported, not read past.
struct DamagedValue {
    const char* file;
    const char* stored;   // hex of bytes the file holds once
    const char* damaged;  // hex of what they become
    const char16_t* says;
};

const DamagedValue kDamagedValues[] = {
    // The wrapper of the calculated "Wayne, Bruce" claims more bytes than its field has.
    {"calcFieldTestV2010.accdb", "0e000000fffe5761796e652c204272756365", "ff000000fffe5761796e652c204272756365",
     u"a calculated value is longer than its field"},
    // A calculated decimal with a scale beyond 28.
    {"calcFieldTestV2010.accdb", "10000000000006000000000008e6ff02", "10000000000036000000000008e6ff02",
     u"a calculated decimal is not in its stored form"},
    // An extended date with a letter among its digits, and one whose time runs past the day.
    {"extDateTestV2019.accdb", "303030303030303030303030303733373539323a", "30303030303030303030303030373337354a323a",
     u"an extended date is not in its stored form"},
    {"extDateTestV2019.accdb", "3a303030303030303831393132333435363738393a37",
     "3a393939393939393831393132333435363738393a37", u"an extended date is not in its stored form"},
    // A table definition whose page map names a row too short to be one.
    {"DateTestDatabase.mdb", "00000b000001", "002e08000004", u"the page map of"},
};

class DamagedValues : public DamagedCopies, public ::testing::Test {};

TEST_F(DamagedValues, AreReportedAsADamagedFile)
{
    ASSERT_TRUE(dir_.isValid());
    for (const DamagedValue& c : kDamagedValues) {
        SCOPED_TRACE(c.stored);
        QByteArray bytes = ReadAll(fixtures::AccessTestFile(QString::fromUtf8(c.file)));
        const QByteArray stored = QByteArray::fromHex(c.stored);
        ASSERT_EQ(bytes.count(stored), 1);
        bytes.replace(stored, QByteArray::fromHex(c.damaged));
        const QString message = OpenAndReadAll(bytes);
        EXPECT_TRUE(message.contains(QString::fromUtf16(c.says))) << message.toStdString();
    }
}

// Unusable content and an absent file have to be told apart by their messages.
TEST(NotAccessFiles, TextAndMissingFilesSaySo)
{
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/notes.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text, not a database\n");
    file.close();
    try {
        OpenJet(text);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_TRUE(e.Description().contains(u"neither an Access nor an SQLite database")) << e.what();
    }
    try {
        OpenJet(dir.path() + QStringLiteral("/missing.mdb"));
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_TRUE(e.Description().startsWith(u"Could not find file")) << e.what();
    }
}

} // namespace
