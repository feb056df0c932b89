#pragma once

namespace Kestrom {
class CResourceLayout2D;
}

namespace Pannato {

// The kitchen's world, drawn beyond the screen frame on a wide or a tall screen, ends at its
// room: the table's and the props' pictures. Drawing beyond the frame is bounded to the
// room's extent around the frame's centre (its nearer wall on each axis), measured through
// the current camera, so that nothing of the world (a customer walking in, an effect) shows
// over the bars where the room isn't. A missing layout adds nothing; without a current camera
// or a picture the reach is the back buffer's.
void ReachWorldToRoom(const Kestrom::CResourceLayout2D* table, const Kestrom::CResourceLayout2D* props);

}  // namespace Pannato
