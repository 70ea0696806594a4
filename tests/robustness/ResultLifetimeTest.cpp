#include "BarFixture.h"

#include "MSFlexGrid.h"

#include <memory>

namespace {

// Each run's result replaces the last one everywhere it was held, so the last one is freed; a
// failed run keeps the result it could not replace.
class ResultLifetime : public BarFixture {
protected:
    // Whether the current result is gone once the next run has gone through with the given count.
    bool NextRunReleasesTheResult(qint64 expectedCount)
    {
        const std::weak_ptr<ado::Recordset> previous = query_.CurrentResult();
        last_.reset();
        EXPECT_EQ(Run(), expectedCount);
        last_.reset(); // the fixture's own copy of the new result is no holder of the old one
        return previous.expired();
    }
};

} // namespace

TEST_F(ResultLifetime, ThePreviousResultIsReleasedByTheNextRun)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    EXPECT_TRUE(NextRunReleasesTheResult(4));

    // An "@" in the statement names a parameter no criterion supplies: the run fails.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM [") + TableName() + QStringLiteral("] WHERE 名称 <> '@x'"),
                         cn_, &grid_, true));
    EXPECT_FALSE(NextRunReleasesTheResult(-1));
    boxes_.clear();
    InitBar();
    Select("cboTextField", QStringLiteral("名称"));
    SetEditor("txtText", QStringLiteral("a"));
    EXPECT_TRUE(NextRunReleasesTheResult(0));
}

TEST_F(ResultLifetime, AHandFilledGridHoldsNoResultOfItsOwn)
{
    MSFlexGrid flex;
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM [") + TableName() + u']', cn_, &flex));
    ASSERT_EQ(Run(), 4);
    EXPECT_TRUE(NextRunReleasesTheResult(4));
}
