// The bounded queue and stack: their edges, which the camera queue and the
// family history rely on.
#include "core/error_programa.h"
#include "core/lifo_stack.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Returns the number of the ErrorPrograma raised by the action, or 0 if it raises nothing; other
// exceptions pass through. Callers name the type explicitly because a lambda does not let the
// compiler deduce Pila from a function pointer parameter.
template<class Pila>
long codigoDe(Pila &p, void (*accion)(Pila &))
{
    try {
        accion(p);
    } catch (const ErrorPrograma &e) {
        return e.numero();
    }
    return 0;
}

// The typed tests run once for each class, so they check only what both share; the order of
// removal is tested separately below.
template<class Pila>
class PilasAcotadas : public ::testing::Test {};

using Tipos = ::testing::Types<FIFOStack, LIFOStack>;
TYPED_TEST_SUITE(PilasAcotadas, Tipos);

// Popping an empty container gives a null string without an error, but Item(1) fails with 9.
TYPED_TEST(PilasAcotadas, NewOnesAreEmptyWithRoomForAHundred)
{
    TypeParam p;
    EXPECT_EQ(p.Size(), 100);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.State(), 0);
    EXPECT_TRUE(p.Pop().isNull());
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.Item(1); }), 9);
}

// A rejected size fails with 5 and keeps the contents. An accepted one discards them, even when it
// equals the current size.
TYPED_TEST(PilasAcotadas, ABadSizeChangesNothingAndAnySizeEmpties)
{
    TypeParam p;
    p.setSize(3);
    p.Push(QStringLiteral("t1"));
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.setSize(0); }), 5);
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.setSize(-4); }), 5);
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p.Size(), 3);
    p.setSize(3);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.State(), 0);
}

// State goes from 0 when empty to 1 when partly filled and 2 when full. Item counts from 1 at the
// oldest value in both classes, so with two values 0 and 3 are out of range.
TYPED_TEST(PilasAcotadas, FullRefusesWithOverflowAndKeepsItsValues)
{
    TypeParam p;
    p.setSize(2);
    p.Push(QStringLiteral("t1"));
    EXPECT_EQ(p.State(), 1);
    p.Push(QStringLiteral("t2"));
    EXPECT_EQ(p.State(), 2);
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.Push(QStringLiteral("t3")); }), 6);
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Item(1), QStringLiteral("t1"));
    EXPECT_EQ(p.Item(2), QStringLiteral("t2"));
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.Item(0); }), 9);
    EXPECT_EQ(codigoDe<TypeParam>(p, [](TypeParam &q) { q.Item(3); }), 9);
}

TEST(FIFOStackTest, WrapsAroundItsCircularArray)
{
    FIFOStack f;
    f.setSize(3);
    for (const char *t : {"t1", "t2", "t3"})
        f.Push(QString::fromLatin1(t));
    EXPECT_EQ(f.Pop(), QStringLiteral("t1"));
    // t4 takes the room freed by t1, and Item still counts from the oldest, so Item(3) is t4.
    f.Push(QStringLiteral("t4"));
    EXPECT_EQ(f.Count(), 3);
    EXPECT_EQ(f.State(), 2);
    EXPECT_EQ(f.Item(1), QStringLiteral("t2"));
    EXPECT_EQ(f.Item(3), QStringLiteral("t4"));
    EXPECT_EQ(f.Pop(), QStringLiteral("t2"));
    EXPECT_EQ(f.Pop(), QStringLiteral("t3"));
    EXPECT_EQ(f.Pop(), QStringLiteral("t4"));
    EXPECT_EQ(f.State(), 0);

    // With room for one, State jumps straight between 0 and 2.
    FIFOStack uno;
    uno.setSize(1);
    uno.Push(QStringLiteral("x"));
    EXPECT_EQ(uno.State(), 2);
    EXPECT_EQ(uno.Pop(), QStringLiteral("x"));
    EXPECT_EQ(uno.State(), 0);
}

TEST(LIFOStackTest, PopsNewestFirstThenNull)
{
    LIFOStack l;
    l.setSize(2);
    l.Push(QStringLiteral("t1"));
    l.Push(QStringLiteral("t2"));
    EXPECT_EQ(l.Pop(), QStringLiteral("t2"));
    EXPECT_EQ(l.Pop(), QStringLiteral("t1"));
    EXPECT_TRUE(l.Pop().isNull());
}

} // namespace
