/*
 * Packs every demo spline and camera file into an archive, mounts it, and loads the files through
 * the engine's CSpline and CCameraSpline, the way the game reads them. It then checks the path
 * shapes and the camera tracks the writers produced.
 */
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

#include <gtest/gtest.h>

#include <string>

#include "Fulcra/World/CCameraSpline.h"
#include "Fulcra/World/CSpline.h"
#include "Support/VfsFolder.h"

namespace {

// Every demo path and flight, packed as the game reads them.
void MountDemo(CVfsFolder& folder) {
  // Both makers share one signature, so a list of function pointers lets one loop add both sets of
  // files.
  for (const auto& make : {MakeDemoSplines, MakeDemoCameras}) {
    for (const SArchiveFile& file : make()) folder.Add(file.m_szPath, file.m_aData);
  }
  // Packing must come before mounting, because the loads below read through the archive.
  folder.Pack();
  folder.Mount(true);
}

}  // namespace

TEST(DemoSplines, TheLoopIsClosedAndTheSwirlStartsAtItsEmitter) {
  CVfsFolder folder;
  MountDemo(folder);
  CSpline loop;
  loop.Load("Splines\\DemoLoop.spl");
  ASSERT_EQ(loop.GetPathCount(), 2u);
  EXPECT_TRUE(loop.GetPath(0).closed);
  EXPECT_FALSE(loop.GetPath(1).closed);
  // A circle of radius 10 measures about 62.8. The tolerance of 4 admits a polygon slightly off
  // that perimeter.
  EXPECT_NEAR(loop.GetPath(0).length, 2 * 3.14159f * 10, 4.0f) << "an octagon round a circle of radius 10";
  CSpline swirl;
  swirl.Load("Effects\\Splines\\DemoSwirl.spl");
  ASSERT_EQ(swirl.GetPathCount(), 1u);
  const Vector4 start = swirl.GetPoint(0);
  EXPECT_EQ(start.x, 0.0f);
  EXPECT_EQ(start.y, 0.0f);
  // The swirl starts at the origin and rises above 10 by its second point.
  EXPECT_GT(swirl.GetPoint(1).y, 10.0f);
}

TEST(DemoSplines, TheFlightHasAKeyedTrackAndAStaticOne) {
  CVfsFolder folder;
  MountDemo(folder);
  CCameraSpline flight;
  flight.Load("Cameras\\DemoFlight.cam");
  ASSERT_EQ(flight.GetTrackCount(), 2u);
  const SCameraTrack& keyed = flight.GetTrack(0);
  EXPECT_EQ(keyed.m_EyeKeys.size(), 10u);
  EXPECT_EQ(keyed.m_TargetKeys.size(), 5u);
  EXPECT_FLOAT_EQ(keyed.m_fSpeed, 2.5f);
  EXPECT_NEAR(keyed.GetUp(0.5f).y, 1.0f, 1e-5f) << "turning about y keeps y up";
  const SCameraTrack& still = flight.GetTrack(1);
  EXPECT_TRUE(still.m_EyeKeys.empty() && still.m_TargetKeys.empty());
  EXPECT_EQ(still.m_fSpeed, 0.0f);
}
