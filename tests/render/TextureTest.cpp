/*
 * Checks generated pictures and the bookkeeping that tells an uploader what has changed. Pixels
 * are sampled at spots where the shape leaves no doubt, away from soft edges. Changes are tracked
 * in two ways: a version number that rises, and a band of rows that is emptied when taken.
 * Textures made from a paint function stay unpainted until their pixels are first read.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureGenerator.h"

using namespace engine;

TEST(TextureTest, ShapesPutTheirFormInAlpha) {
  auto ring = TextureGenerator::Ring(64, 0.25f);
  EXPECT_LT(ring->GetPixel(32, 32).a, 0.01f) << "the ring's hole";
  // 28 pixels from the centre, just inside the outer radius of 32. The pixel (1, 1) below is about
  // 44 away.
  EXPECT_GT(ring->GetPixel(32, 60).a, 0.9f) << "the ring's band";
  EXPECT_LT(ring->GetPixel(1, 1).a, 0.01f) << "outside the ring";
  auto disc = TextureGenerator::Circle(64, 0.1f);
  EXPECT_GT(disc->GetPixel(32, 32).a, 0.99f);
  EXPECT_LT(disc->GetPixel(0, 0).a, 0.01f);
  auto card = TextureGenerator::RoundedRect(64, 32, 10);
  EXPECT_LT(card->GetPixel(0, 0).a, 0.05f) << "a rounded corner";
  EXPECT_GT(card->GetPixel(32, 16).a, 0.99f);
}

TEST(TextureTest, PatternsAreRepeatable) {
  auto a = TextureGenerator::BuildingWindows(4, 4, Color::white(), Color::blue(), Color::yellow(), 5);
  auto b = TextureGenerator::BuildingWindows(4, 4, Color::white(), Color::blue(), Color::yellow(), 5);
  EXPECT_EQ(a->pixels(), b->pixels()) << "same seed, same building";
  // Eight pixels in two cells make squares of 4, so x = 4 starts the next colour and (4, 4) is
  // back to the first.
  auto checker = TextureGenerator::Checker(8, 2, Color::black(), Color::white());
  EXPECT_EQ(checker->GetPixel(0, 0), Color::black());
  EXPECT_EQ(checker->GetPixel(4, 0), Color::white());
  EXPECT_EQ(checker->GetPixel(4, 4), Color::black());
}

TEST(TextureTest, ApplyMovesTheVersionForTheUpload) {
  Texture t(2, 2, TextureFormat::Alpha8);
  uint64_t v = t.version();
  t.SetPixel(1, 1, Color::white());
  t.Apply();
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.GetPixel(1, 1).a, 1.0f);
  // Reading outside the 2 by 2 picture gives clear and does not fail.
  EXPECT_EQ(t.GetPixel(5, 5), Color::clear());
}

TEST(TextureTest, PaintedTexturesWaitForTheirFirstUseAndThenMatch) {
  int painted = 0;
  // The counter is captured by reference, so it must outlive any read that could still trigger the
  // paint.
  auto t = Texture::Painted(4, 2, [&painted](Texture& tex) {
    ++painted;
    tex.Fill(Color::red());
    tex.SetPixel(3, 1, Color::blue());
  });
  EXPECT_FALSE(t->realized());
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(painted, 0) << "nothing is painted before anyone looks";
  // Taken before the first read, since that read paints and so moves the version.
  uint64_t v = t->version();
  EXPECT_EQ(t->GetPixel(3, 1), Color::blue());
  EXPECT_EQ(t->GetPixel(0, 0), Color::red());
  EXPECT_EQ(t->pixels().size(), 4u * 2u * 4u);
  EXPECT_EQ(painted, 1) << "painted once";
  EXPECT_GT(t->version(), v) << "an upload taken before the paint is taken again";
  // A generated picture read late is the picture read at once.
  auto late = TextureGenerator::Skin(SkinPattern::Spots, Color::green(), Color::yellow(), 3);
  // Same arguments as late, but its pixels are read at once; late is first read in the comparison.
  // The one with seed 4 shows that the seed matters.
  auto early = TextureGenerator::Skin(SkinPattern::Spots, Color::green(), Color::yellow(), 3);
  (void)early->pixels();
  auto other = TextureGenerator::Skin(SkinPattern::Spots, Color::green(), Color::yellow(), 4);
  EXPECT_EQ(late->pixels(), early->pixels());
  EXPECT_NE(other->pixels(), early->pixels());
}

TEST(TextureTest, AnUploadTakesOnlyTheRowsChangedSinceTheLast) {
  Texture t(4, 8, TextureFormat::Alpha8);
  // The band is half open: first is included and end is not, so first >= end means nothing to
  // upload.
  Texture::RowBand all = t.TakeChangedRows();
  EXPECT_EQ(all.first, 0);
  EXPECT_EQ(all.end, 8) << "a new picture goes up whole";
  EXPECT_GE(t.TakeChangedRows().first, t.TakeChangedRows().end) << "nothing left once taken";
  uint64_t v = t.version();
  // The arguments are first row and row count. Rows 5 to 6 and row 2 merge into one band from 2 up
  // to 7, which also takes in the unchanged rows 3 and 4.
  t.ApplyRows(5, 2);
  t.ApplyRows(2, 1);
  EXPECT_GT(t.version(), v);
  Texture::RowBand band = t.TakeChangedRows();
  EXPECT_EQ(band.first, 2);
  EXPECT_EQ(band.end, 7) << "both changes, and what lies between";
  t.ApplyRows(6, 10);
  EXPECT_EQ(t.TakeChangedRows().end, 8) << "clipped to the picture";
  t.ApplyRows(1, 1);
  // Apply marks the whole picture and so swallows the single row marked before it.
  t.Apply();
  band = t.TakeChangedRows();
  EXPECT_EQ(band.first, 0);
  EXPECT_EQ(band.end, 8);
}

TEST(TextureTest, GrowingAddsClearRowsOnTopAndKeepsThePicture) {
  Texture t(3, 2);
  t.SetPixel(2, 1, Color::red());
  t.GrowHeight(4);
  EXPECT_EQ(t.height(), 4);
  // Four bytes per pixel in the default format: 3 * 4 * 4 = 48.
  EXPECT_EQ(t.pixels().size(), 3u * 4u * 4u);
  EXPECT_EQ(t.GetPixel(2, 1), Color::red());
  EXPECT_EQ(t.GetPixel(2, 3).a, 0.0f);
  t.GrowHeight(2);
  EXPECT_EQ(t.height(), 4) << "it never shrinks";
}
