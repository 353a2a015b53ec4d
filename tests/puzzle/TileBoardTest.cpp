// The rules of the level's tiles and play state, without a scene: every tile in one
// place, the state change that goes with each move, and the moves the board refuses.
#include <gtest/gtest.h>

#include <array>

#include "puzzle/TileBoard.h"

namespace {

struct Tile {
    int id = 0;
};
using Board = BasicTileBoard<Tile>;

// A pool of six tiles: one empty tile, one preset letter, three letters for the grid.
class TileBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) tiles[static_cast<size_t>(i)].id = i;
        Board::List pool;
        for (Tile& t : tiles) pool.push_back(&t);
        board.Fill(pool);
        board.Begin();
        ASSERT_TRUE(board.PlaceEmpty(&tiles[0]));
        ASSERT_TRUE(board.PlacePreset(&tiles[1]));
        for (int i = 2; i < 5; ++i) ASSERT_TRUE(board.QueueForGrid(&tiles[static_cast<size_t>(i)]));
    }
    // Flies every waiting tile to the grid and opens play.
    void FillGrid() {
        while (board.SendToGrid()) {}
        ASSERT_TRUE(board.ArrivedOnGrid(false));
    }
    Tile* T(int i) { return &tiles[static_cast<size_t>(i)]; }

    std::array<Tile, 6> tiles;
    Board board;
};

}  // namespace

TEST_F(TileBoardTest, SetUpPutsEachTileInOnePlace) {
    EXPECT_EQ(board.Status(), GameStatus::Starting);
    EXPECT_EQ(board.AllMiniDishs(), Board::List{T(5)});
    EXPECT_EQ(board.PoochMiniDishes(), Board::List{T(0)});
    EXPECT_EQ(board.MiniDishsOnDish(), Board::List{T(1)});
    EXPECT_EQ(board.MiniDishsOnGridInFuture(), (Board::List{T(2), T(3), T(4)}));
    EXPECT_EQ(board.GridTileCount(), 3u);
    EXPECT_EQ(board.CheckPlaces(), "");
    // A tile already placed cannot be placed again.
    EXPECT_FALSE(board.PlacePreset(T(0)));
    EXPECT_FALSE(board.QueueForGrid(T(2)));
    EXPECT_EQ(board.CheckPlaces(), "");
}

TEST_F(TileBoardTest, PlayOpensOnlyWhenEveryGridTileStandsStill) {
    board.SendToGrid();
    board.SendToGrid();
    EXPECT_FALSE(board.ArrivedOnGrid(false));  // one still waits
    board.SendToGrid();
    EXPECT_FALSE(board.ArrivedOnGrid(true));  // one still flies
    EXPECT_EQ(board.Status(), GameStatus::Starting);
    EXPECT_TRUE(board.ArrivedOnGrid(false));
    EXPECT_EQ(board.Status(), GameStatus::Curently);
    EXPECT_EQ(board.AllActiveMiniDishsOnGame(), (Board::List{T(1), T(2), T(3), T(4)}));
}

TEST_F(TileBoardTest, TapLandJudgeAndUndoMoveOneTileThroughItsPlaces) {
    FillGrid();
    ASSERT_TRUE(board.Tapped(T(3)));
    EXPECT_EQ(board.Status(), GameStatus::MiniDishIsGoingToDish);
    EXPECT_EQ(board.MiniDishOnWay(), T(3));
    EXPECT_EQ(board.CheckPlaces(), "");
    ASSERT_TRUE(board.Landed(T(3)));
    EXPECT_FALSE(board.Landed(T(3)));  // lands once
    EXPECT_EQ(board.MiniDishsOnDish(), (Board::List{T(1), T(3)}));
    EXPECT_TRUE(board.Judged());
    EXPECT_EQ(board.Status(), GameStatus::Curently);
    EXPECT_EQ(board.MiniDishOnWay(), nullptr);

    EXPECT_EQ(board.StartUndo(), T(3));
    EXPECT_EQ(board.Status(), GameStatus::MinidishIsGoingBackFromDish);
    // In flight: off the dish, not yet on the grid, still in one place.
    EXPECT_EQ(board.MiniDishsOnDish(), Board::List{T(1)});
    EXPECT_EQ(board.CheckPlaces(), "");
    ASSERT_TRUE(board.Returned(T(3)));
    EXPECT_EQ(board.MiniDishsOnGrid().front(), T(3));
    EXPECT_EQ(board.Status(), GameStatus::Curently);
    EXPECT_EQ(board.MiniDishOnWay(), nullptr);
    EXPECT_EQ(board.CheckPlaces(), "");
}

TEST_F(TileBoardTest, RefusedMovesChangeNothing) {
    FillGrid();
    // Only a preset tile on the dish: no undo.
    EXPECT_EQ(board.StartUndo(), nullptr);
    EXPECT_EQ(board.Status(), GameStatus::Curently);
    // A tile that is not on the grid cannot be tapped; the empty tile neither.
    EXPECT_FALSE(board.Tapped(T(1)));
    EXPECT_FALSE(board.Tapped(T(0)));
    EXPECT_FALSE(board.Tapped(T(5)));
    EXPECT_EQ(board.Status(), GameStatus::Curently);
    // A tile on the grid cannot "return" to it a second time.
    EXPECT_FALSE(board.Returned(T(2)));
    EXPECT_EQ(board.MiniDishsOnGrid().size(), 3u);
    EXPECT_EQ(board.CheckPlaces(), "");
}

TEST_F(TileBoardTest, AGridTilePutOnTheDishWithoutATapLeavesTheGrid) {
    FillGrid();
    ASSERT_TRUE(board.Landed(T(4)));
    EXPECT_EQ(board.MiniDishsOnDish().back(), T(4));
    EXPECT_EQ(board.MiniDishsOnGrid().size(), 2u);
    EXPECT_FALSE(board.Landed(T(5))) << "an idle tile is not in play";
    EXPECT_EQ(board.CheckPlaces(), "");
}

TEST_F(TileBoardTest, JudgementAfterAFreezeDoesNotReopenPlay) {
    FillGrid();
    board.Tapped(T(2));
    board.Landed(T(2));
    board.TimedOut();  // the clock ran out in the frame of the landing
    EXPECT_FALSE(board.Judged());
    EXPECT_EQ(board.Status(), GameStatus::TimeOut);
}

TEST_F(TileBoardTest, BrokenTilesAreRepairedAndTheCulpritUndone) {
    FillGrid();
    board.Tapped(T(2));
    board.Landed(T(2));
    board.Broken({T(1), T(0)}, T(2));
    EXPECT_EQ(board.Status(), GameStatus::MiniDishBroke);
    EXPECT_EQ(board.BrokenMiniDishes(), (Board::List{T(1), T(0), T(2)}));
    EXPECT_EQ(board.CheckPlaces(), "");
    board.Repaired();
    EXPECT_TRUE(board.BrokenMiniDishes().empty());
    EXPECT_EQ(board.StartUndo(), T(2));  // the tile that collided goes back
    EXPECT_TRUE(board.Returned(T(2)));
    EXPECT_EQ(board.CheckPlaces(), "");
}

TEST_F(TileBoardTest, ReshuffleRunsOnlyFromPlay) {
    EXPECT_FALSE(board.StartReshuffle());  // still filling the grid
    FillGrid();
    EXPECT_TRUE(board.StartReshuffle());
    EXPECT_EQ(board.Status(), GameStatus::ReplacingLocation);
    EXPECT_TRUE(board.ReshuffleDone());
    EXPECT_FALSE(board.ReshuffleDone());
    board.Paused();
    EXPECT_FALSE(board.StartReshuffle());
}

TEST(TileBoardPlaces, CheckFindsATileInTwoPlaces) {
    // A pool that names one tile twice (a faulty scene build) breaks the rule at once.
    Tile a, b;
    BasicTileBoard<Tile> board;
    board.Fill({&a, &b, &a});
    board.Begin();
    EXPECT_NE(board.CheckPlaces(), "");
}
