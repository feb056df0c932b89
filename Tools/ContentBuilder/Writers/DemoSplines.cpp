/*
 * Builds the demo's spline and camera files. MakeDemoSplines writes "DemoLoop", a closed circle of
 * eight points plus an open five-point curve, and "DemoSwirl", a rising spiral. MakeDemoCameras
 * writes "DemoFlight", with one keyed track whose eye and target both follow a quarter arc and one
 * static track, and "EffectCamera", a single static view of the plane z = 0. FlightKey and
 * StaticTrack are the shared building blocks for those tracks.
 */
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

#include <cmath>

#include "Tools/ContentBuilder/Writers/CameraWriter.h"
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

namespace {

const float kSplinePi = 3.14159265f;

// count points round a circle of that radius in the x/z plane, starting on +x.
SSplineFilePath Loop(int count, float radius) {
  SSplineFilePath path;
  // Closed, so the path runs from the last point back to the first and no point repeats the start;
  // Loop(8, 10) puts a point every 45°, the second at about (7.07, 0, 7.07).
  path.closed = true;
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * kSplinePi * static_cast<float>(i) / static_cast<float>(count);
    path.points.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
  }
  return path;
}

SSplineFilePath Swirl() {
  SSplineFilePath path;
  // Thirteen points, each turned 60° and raised 2 units past the one before, the radius growing by
  // 0.5, so the path makes two full turns and ends at radius 6, height 24.
  for (int i = 0; i <= 12; ++i) {
    const float turn = static_cast<float>(i) * kSplinePi / 3, radius = 0.5f * static_cast<float>(i);
    path.points.push_back({radius * std::cos(turn), 2.0f * static_cast<float>(i), radius * std::sin(turn)});
  }
  return path;
}

// A quarter turn about y spread over the keys, moving along a gentle arc.
SCameraFileKey FlightKey(int index, int count, float height) {
  // Runs from 0 at the first key to 1 at the last; count must be at least 2, since count 1 divides
  // by zero.
  const float along = static_cast<float>(index) / static_cast<float>(count - 1);
  // Half of the key's turn, along × π/2, as the quaternion below needs: its y part holds the sine
  // of the half angle and its last part the cosine.
  const float half = along * kSplinePi / 4;
  SCameraFileKey key;
  key.leading = static_cast<float>(index);
  // A quarter circle of radius 30 about the y axis, from (0, height, -30) at the first key to (30,
  // height, 0) at the last.
  key.position = {30 * std::sin(along * kSplinePi / 2), height, -30 * std::cos(along * kSplinePi / 2)};
  key.rotation = {0, std::sin(half), 0, std::cos(half)};
  return key;
}

SCameraFileTrack KeyedTrack() {
  SCameraFileTrack track;
  track.name = "Flight";
  track.targetMode = 1;  // the target follows its keys: no static target in the file
  track.fov = 0.8f;
  track.eye = {0, 6, -30};
  // Ten eye keys at height 6, the first at (0, 6, -30), the same place as track.eye.
  for (int i = 0; i < 10; ++i) track.eyeKeys.push_back(FlightKey(i, 10, 6));
  for (int i = 0; i < 5; ++i) {
    SCameraFileKey key = FlightKey(i, 5, 0);
    // The target's five keys follow the same arc at a tenth of the radius and height 1, from (0,
    // 1, -3) to (3, 1, 0).
    key.position = {key.position[0] * 0.1f, 1, key.position[2] * 0.1f};
    track.targetKeys.push_back(key);
  }
  return track;
}

SCameraFileTrack StaticTrack() {
  SCameraFileTrack track;
  track.name = "Overview";
  track.fov = 1.0f;
  track.eye = {0, 12, -24};
  track.target = {0, 0, 0};
  return track;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoSplines() {
  SSplineFile loop;
  loop.name = "DemoLoop";
  SSplineFilePath open;
  open.points = {{-12, 0, -6}, {-6, 2, 0}, {0, 0, 3}, {6, -2, 0}, {12, 0, -6}};
  loop.paths = {Loop(8, 10), open};
  SSplineFile swirl;
  swirl.name = "DemoSwirl";
  swirl.paths = {Swirl()};
  return {{"Splines/DemoLoop.spl", WriteSPL(loop)}, {"Effects/Splines/DemoSwirl.spl", WriteSPL(swirl)}};
}

std::vector<SArchiveFile> MakeDemoCameras() {
  SCameraFile flight;
  flight.name = "DemoFlight";
  flight.tracks = {KeyedTrack(), StaticTrack()};
  SCameraFile effects;
  effects.name = "EffectCamera";
  // Starts from the static track, so it keeps its target at the origin; only the name, field of
  // view and eye change.
  SCameraFileTrack view = StaticTrack();
  view.name = "Interface";
  view.fov = kSplinePi / 4;
  // With a field of view of π/4, half the view spans 2.405 × tan(π/8) ≈ 0.996 units at this
  // distance.
  view.eye = {0, 0, 2.405f};  // the plane z = 0 fills the view from y -1 to 1
  effects.tracks = {view};
  return {{"Cameras/DemoFlight.cam", WriteCAM(flight)}, {"Cameras/EffectCamera.cam", WriteCAM(effects)}};
}
