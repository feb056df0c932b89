#pragma once

// The interface is made for a 4:3 screen. On a back buffer of any other shape it is drawn in
// the largest 4:3 frame centred in it, with bars of the clear colour outside: the virtual 2D
// screen (1792..2304 on both axes), every camera's picture and the mouse map through that
// frame. A frame begins drawing in the frame, clipped to it; a 3D scene whose camera takes
// the display's shape switches to drawing beyond it, where the same cameras see as much more
// of the world as the back buffer is wider or taller than the frame.

struct TextureRecord;

struct SScreenFrame {
  int m_nX = 0;  // pixels of the back buffer, from its top left
  int m_nY = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

constexpr float kScreenFrameAspect = 4.0f / 3.0f;

// A rectangle of the virtual 2D screen (1792..2304 on both axes over the frame), which may
// reach past it where drawing goes beyond the frame.
struct SScreenRect {
  float m_fLeft;
  float m_fTop;
  float m_fRight;
  float m_fBottom;
};
inline constexpr SScreenRect kWholeVirtualScreen = {1792, 1792, 2304, 2304};

// The frame in a back buffer of that size; an empty one for a size of 0 or less.
SScreenFrame ScreenFrameOf(int width, int height);
// The frame of the back buffer the device draws into.
SScreenFrame GetScreenFrame();
// The frame's width over its height (4:3 within a pixel's rounding); 4:3 without a frame.
float GetScreenFrameAspect();
// The same for the frame in a screen of that size: the shape a camera takes for that screen.
float ScreenFrameAspectOf(int width, int height);

// Drawing in the frame: the viewport is the frame and the pictures are as in a 4:3 window.
// Drawing beyond it: the viewport is the whole back buffer and the 2D screen and the
// projection are narrowed (or flattened) to the frame's share of it. Each call sets both the
// viewport and the matrices, so it may be repeated at any time within a frame.
void SetDrawBeyondFrame(bool beyond);
// How far drawing beyond the frame reaches, as a share of the frame's width and of its height
// (1.1: a twentieth of the frame past each side), centred on the frame and bounded by the back
// buffer: the world drawn there ends somewhere (a room's walls), and nothing of it shows past
// that. At first, and for a share of 0 or less, it reaches the back buffer's edges.
void SetBeyondFrameReach(float width, float height);
// The viewport over the whole back buffer, bars and all, to clear it; SetDrawBeyondFrame sets
// the viewport again before anything is drawn.
void SetViewportToBackBuffer();
// The frame's share of the back buffer's width and height while drawing beyond the frame,
// 1 and 1 in it: the factors by which the matrices narrow the virtual screen.
float GetFrameScaleX();
float GetFrameScaleY();

// Copies the area being drawn, the frame or as far beyond it as drawing reaches, scaled to fit,
// into the whole texture: the picture as it was drawn. Answers where that area lies on the
// virtual 2D screen (which maps through the frame either way), so that the copy drawn there
// stands where the picture stood.
SScreenRect CopyDrawingAreaToTexture(TextureRecord* record);
