#include "platform/gtk/GtkWaylandPresenter.h"

#include <algorithm>
#include <deque>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// The compositor's interfaces the presenter needs beyond those GDK hands out, bound
// once per process.
struct TGlobals {
  // GDK binds the compositor at a version without damage in buffer pixels; the
  // presenter's surfaces come from a compositor object of its own that has it.
  wl_compositor* Compositor = nullptr;
  wl_subcompositor* Subcompositor = nullptr;
  wl_shm* Shm = nullptr;
};

void OnGlobal(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t Version) {
  auto* Globals = static_cast<TGlobals*>(Data);
  if (std::strcmp(Interface, wl_compositor_interface.name) == 0 && Version >= 4) {
    Globals->Compositor = static_cast<wl_compositor*>(wl_registry_bind(Registry, Name, &wl_compositor_interface, 4));
  } else if (std::strcmp(Interface, wl_subcompositor_interface.name) == 0) {
    Globals->Subcompositor =
        static_cast<wl_subcompositor*>(wl_registry_bind(Registry, Name, &wl_subcompositor_interface, 1));
  } else if (std::strcmp(Interface, wl_shm_interface.name) == 0) {
    Globals->Shm = static_cast<wl_shm*>(wl_registry_bind(Registry, Name, &wl_shm_interface, std::min(Version, 1u)));
  }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

// Binds the globals on a queue of the presenter's own, so that GDK's handling of the
// default queue never sees the registry's events, and then hands the bound objects to
// the default queue, which GDK dispatches from the main loop: the buffers' release
// events come there.
const TGlobals& Globals(wl_display* Display) {
  static TGlobals Bound;
  static bool Done = false;
  if (Done) return Bound;
  Done = true;
  wl_event_queue* Queue = wl_display_create_queue(Display);
  auto* DisplayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(Display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(DisplayOnQueue), Queue);
  wl_registry* Registry = wl_display_get_registry(DisplayOnQueue);
  wl_registry_add_listener(Registry, &RegistryListener, &Bound);
  wl_display_roundtrip_queue(Display, Queue);
  if (Bound.Compositor) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Bound.Compositor), nullptr);
  if (Bound.Subcompositor) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Bound.Subcompositor), nullptr);
  if (Bound.Shm) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Bound.Shm), nullptr);
  wl_registry_destroy(Registry);
  wl_proxy_wrapper_destroy(DisplayOnQueue);
  wl_event_queue_destroy(Queue);
  return Bound;
}

// The frames whose changes are kept for buffers catching up; a buffer further behind
// is drawn whole. A busy compositor may hold a buffer for dozens of frames.
constexpr size_t HistoryFrames = 64;
// At most this many buffers: when the compositor holds them all, it is behind, and the
// frames wait for it rather than fill the memory with more buffers.
constexpr size_t MaximumBuffers = 3;
// More damaged rectangles than this in one commit go as their bounding box.
constexpr size_t MaximumDamageRequests = 32;

// One shared-memory buffer of the sub-surface, in device pixels. Busy while the
// compositor holds it; Frame is the number of the frame it last showed (0: none yet).
class TWaylandPresenter;

struct TBuffer {
  TWaylandPresenter* Owner = nullptr;
  wl_buffer* Buffer = nullptr;
  uint32_t* Data = nullptr;
  size_t Bytes = 0;
  bool Busy = false;
  uint64_t Frame = 0;

  ~TBuffer() {
    if (Buffer) wl_buffer_destroy(Buffer);
    if (Data) munmap(Data, Bytes);
  }
};


class TWaylandPresenter final : public TDirectPresenter {
 public:
  TWaylandPresenter(TFrameCounter& Shown, GtkWidget* Area, const TGlobals& Globals, TPicture Picture)
      : TDirectPresenter(Shown),
        FArea(Area),
        FCompositor(Globals.Compositor),
        FGlobals(Globals),
        FPicture(std::move(Picture)) {}
  ~TWaylandPresenter() override { Detach(); }

  bool Usable() const override { return gtk_widget_is_drawable(FArea); }
  // The compositor gave a buffer back.
  void Released(TBuffer& Buffer);
  bool CoversArea() const override { return true; }
  void Put(const TFramePixels& Frame, const TRect& R, const TZoomView& View) override;

 protected:
  bool Flush() override;

 private:
  GtkWidget* FArea;
  wl_compositor* FCompositor;
  const TGlobals& FGlobals;
  TPicture FPicture;
  wl_surface* FParent = nullptr;  // GDK's surface of the toplevel, while it lives
  wl_surface* FSurface = nullptr;
  wl_subsurface* FSubsurface = nullptr;
  int FX = 0, FY = 0;                 // the sub-surface's place on the parent (logical)
  int FWidth = 0, FHeight = 0;        // the buffers' size (device pixels)
  int FScale = 1;
  std::vector<std::unique_ptr<TBuffer>> FBuffers;
  TBuffer* FFront = nullptr;  // the buffer on screen: it holds the whole current picture
  TBuffer* FBack = nullptr;   // the buffer being drawn for the next commit
  std::vector<TRect> FDamage;  // device rectangles drawn into FBack
  // The device rectangles each of the last frames changed, the latest last: a buffer
  // shown a few frames ago catches up by copying them from the buffer on screen.
  std::deque<std::vector<TRect>> FHistory;
  uint64_t FFrame = 0;  // the number of the latest frame committed
  // The logical rectangles put while the compositor held every buffer, and the view.
  TRect FWaiting;
  TZoomView FWaitingView;

  void Detach();
  void DropBuffers();
  bool Follow();
  TBuffer* FreeBuffer();
  void CatchUp(const TFramePixels& Frame, const TZoomView& View);
  void Draw(const TFramePixels& Frame, const TRect& Device, const TZoomView& View, TBuffer& Into) const;
};

void TWaylandPresenter::Detach() {
  DropBuffers();
  if (FSubsurface) wl_subsurface_destroy(FSubsurface);
  if (FSurface) wl_surface_destroy(FSurface);
  FSubsurface = nullptr;
  FSurface = nullptr;
  FParent = nullptr;
}

const wl_buffer_listener BufferListener = {
    [](void* Data, wl_buffer*) {
      auto* Buffer = static_cast<TBuffer*>(Data);
      Buffer->Owner->Released(*Buffer);
    }};

void TWaylandPresenter::Released(TBuffer& Buffer) {
  Buffer.Busy = false;
  if (FWaiting.IsEmpty()) return;
  // What waited goes now, drawn from the picture as it is.
  const TRect Waiting = FWaiting;
  FWaiting = {};
  Put(FPicture(), Waiting, FWaitingView);
  FlushAll();
}

void TWaylandPresenter::DropBuffers() {
  FBuffers.clear();
  FFront = FBack = nullptr;
  FDamage.clear();
  FHistory.clear();
}

// Keeps the sub-surface on GDK's present surface of the toplevel, at the area's place,
// with buffers of the area's device size. False while the area cannot be shown.
bool TWaylandPresenter::Follow() {
  GdkWindow* AreaWindow = gtk_widget_get_window(FArea);
  if (!AreaWindow || !gtk_widget_is_drawable(FArea)) return false;
  GdkWindow* Toplevel = gdk_window_get_toplevel(AreaWindow);
  wl_surface* Parent = gdk_wayland_window_get_wl_surface(Toplevel);
  if (!Parent) return false;
  if (Parent != FParent) {
    // GDK makes a new surface each time the window is shown again.
    Detach();
    FParent = Parent;
    FSurface = wl_compositor_create_surface(FCompositor);
    FSubsurface = wl_subcompositor_get_subsurface(FGlobals.Subcompositor, FSurface, Parent);
    // The sub-surface's commits show at once, not with the next paint of the window.
    wl_subsurface_set_desync(FSubsurface);
    // The pointer goes through to the window underneath, where GTK hands it on.
    wl_region* Nothing = wl_compositor_create_region(FCompositor);
    wl_surface_set_input_region(FSurface, Nothing);
    wl_region_destroy(Nothing);
    FX = FY = -1;
  }
  int X = 0, Y = 0;
  for (GdkWindow* W = AreaWindow; W && W != Toplevel; W = gdk_window_get_parent(W)) {
    int Dx = 0, Dy = 0;
    gdk_window_get_position(W, &Dx, &Dy);
    X += Dx;
    Y += Dy;
  }
  if (X != FX || Y != FY) {
    FX = X;
    FY = Y;
    wl_subsurface_set_position(FSubsurface, X, Y);
    // The new place takes effect with the window's next commit.
    gtk_widget_queue_draw_area(FArea, 0, 0, 1, 1);
  }
  const int Scale = gtk_widget_get_scale_factor(FArea);
  const int Width = gtk_widget_get_allocated_width(FArea) * Scale, Height = gtk_widget_get_allocated_height(FArea) * Scale;
  if (Width != FWidth || Height != FHeight || Scale != FScale) {
    DropBuffers();
    FWidth = Width;
    FHeight = Height;
    FScale = Scale;
    wl_surface_set_buffer_scale(FSurface, Scale);
    // Every pixel is drawn: the compositor may skip what lies underneath.
    wl_region* Opaque = wl_compositor_create_region(FCompositor);
    wl_region_add(Opaque, 0, 0, Width / Scale, Height / Scale);
    wl_surface_set_opaque_region(FSurface, Opaque);
    wl_region_destroy(Opaque);
  }
  return Width > 0 && Height > 0;
}

// A buffer the compositor does not hold, the one shown last among them (it has the
// least to catch up), made when there is none.
TBuffer* TWaylandPresenter::FreeBuffer() {
  TBuffer* Latest = nullptr;
  for (auto& B : FBuffers)
    if (!B->Busy && (!Latest || B->Frame > Latest->Frame)) Latest = B.get();
  if (Latest) return Latest;
  if (FBuffers.size() >= MaximumBuffers) return nullptr;
  auto B = std::make_unique<TBuffer>();
  B->Owner = this;
  const int Stride = FWidth * 4;
  B->Bytes = static_cast<size_t>(Stride) * FHeight;
  const int Fd = memfd_create("kubelio-frame", MFD_CLOEXEC);
  if (Fd < 0) return nullptr;
  if (ftruncate(Fd, static_cast<off_t>(B->Bytes)) != 0) {
    close(Fd);
    return nullptr;
  }
  void* Data = mmap(nullptr, B->Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
  if (Data == MAP_FAILED) {
    close(Fd);
    return nullptr;
  }
  B->Data = static_cast<uint32_t*>(Data);
  wl_shm_pool* Pool = wl_shm_create_pool(FGlobals.Shm, Fd, static_cast<int32_t>(B->Bytes));
  B->Buffer = wl_shm_pool_create_buffer(Pool, 0, FWidth, FHeight, Stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(Pool);
  close(Fd);
  wl_buffer_add_listener(B->Buffer, &BufferListener, B.get());
  FBuffers.push_back(std::move(B));
  return FBuffers.back().get();
}

// Draws the device rectangle Device of the picture into a buffer: the game's pixels
// each as a square of the device zoom, black around the game.
void TWaylandPresenter::Draw(const TFramePixels& Frame, const TRect& Device, const TZoomView& View,
                             TBuffer& Into) const {
  const int Zoom = View.Zoom * FScale;
  const TRect Game = Bounds(View.OffsetX * FScale, View.OffsetY * FScale, Frame.Width * Zoom, Frame.Height * Zoom);
  const TRect D = Device.Intersect(Bounds(0, 0, FWidth, FHeight));
  if (D.IsEmpty()) return;
  uint32_t* Rows = Into.Data;
  if (D.Intersect(Game) != D) {
    for (int Y = D.Top; Y < D.Bottom; ++Y)
      std::fill_n(Rows + static_cast<size_t>(Y) * FWidth + D.Left, D.Width(), 0u);
  }
  // The logical pixels under the rectangle, rounded outwards; the zoomed pixels that
  // spill over its edge are the same as on screen, so drawing them changes nothing.
  const TRect Shown = D.Intersect(Game);
  if (Shown.IsEmpty()) return;
  const int Left = (Shown.Left - Game.Left) / Zoom, Top = (Shown.Top - Game.Top) / Zoom;
  const int Right = (Shown.Right - Game.Left + Zoom - 1) / Zoom, Bottom = (Shown.Bottom - Game.Top + Zoom - 1) / Zoom;
  for (int Y = Top; Y < Bottom; ++Y)
    ZoomRow(Frame.Pixels + static_cast<size_t>(Y) * Frame.Width + Left, Right - Left, Zoom,
            Rows + static_cast<size_t>(Game.Top + Y * Zoom) * FWidth + Game.Left + Left * Zoom,
            static_cast<size_t>(FWidth));
}

void TWaylandPresenter::Put(const TFramePixels& Frame, const TRect& R, const TZoomView& View) {
  if (R.IsEmpty() || !Frame.Pixels) return;
  if (!FBack) {
    if (!Follow()) return;
    FBack = FreeBuffer();
    if (!FBack) {
      FWaiting = FWaiting.Union(R);
      FWaitingView = View;
      return;
    }
    CatchUp(Frame, View);
  }
  const int Zoom = View.Zoom * FScale;
  // Whole logical pixels: the device rectangle covers every pixel R touches.
  const int Left = View.OffsetX * FScale, Top = View.OffsetY * FScale;
  const TRect Device = TRect{Left + R.Left * Zoom, Top + R.Top * Zoom, Left + R.Right * Zoom, Top + R.Bottom * Zoom}
                           .Intersect(Bounds(0, 0, FWidth, FHeight));
  if (Device.IsEmpty()) return;
  Draw(Frame, Device, View, *FBack);
  FDamage.push_back(Device);
}

// Brings the buffer about to be drawn up to the picture on screen: it misses the
// frames committed since it was last shown. Copied from the buffer on screen where
// the history still holds them, else drawn whole from the picture.
void TWaylandPresenter::CatchUp(const TFramePixels& Frame, const TZoomView& View) {
  if (FBack == FFront) return;
  const uint64_t Missed = FFrame - FBack->Frame;
  if (!FFront || FBack->Frame == 0 || Missed > FHistory.size()) {
    const TRect All = Bounds(0, 0, FWidth, FHeight);
    Draw(Frame, All, View, *FBack);
    FDamage.push_back(All);
    return;
  }
  for (size_t I = FHistory.size() - Missed; I < FHistory.size(); ++I) {
    for (const TRect& S : FHistory[I]) {
      for (int Y = S.Top; Y < S.Bottom; ++Y) {
        const size_t At = static_cast<size_t>(Y) * FWidth + S.Left;
        std::memcpy(FBack->Data + At, FFront->Data + At, static_cast<size_t>(S.Width()) * sizeof(uint32_t));
      }
    }
  }
}

bool TWaylandPresenter::Flush() {
  if (!FBack) return false;
  wl_surface_attach(FSurface, FBack->Buffer, 0, 0);
  // Many small rectangles (the menu's sparkles) go to the compositor as one.
  if (FDamage.size() > MaximumDamageRequests) {
    TRect All;
    for (const TRect& D : FDamage) All = All.Union(D);
    wl_surface_damage_buffer(FSurface, All.Left, All.Top, All.Width(), All.Height());
  } else {
    for (const TRect& D : FDamage) wl_surface_damage_buffer(FSurface, D.Left, D.Top, D.Width(), D.Height());
  }
  wl_surface_commit(FSurface);
  FBack->Busy = true;
  FBack->Frame = ++FFrame;
  FHistory.push_back(std::move(FDamage));
  if (FHistory.size() > HistoryFrames) FHistory.pop_front();
  FDamage = {};
  FFront = FBack;
  FBack = nullptr;
  return true;
}

}  // namespace

std::unique_ptr<TDirectPresenter> CreateWaylandPresenter(GtkWidget* Area, TFrameCounter& Shown,
                                                         TDirectPresenter::TPicture Picture) {
  GdkDisplay* Display = gtk_widget_get_display(Area);
  if (!GDK_IS_WAYLAND_DISPLAY(Display)) return nullptr;
  const TGlobals& Bound = Globals(gdk_wayland_display_get_wl_display(Display));
  if (!Bound.Compositor || !Bound.Subcompositor || !Bound.Shm) return nullptr;
  return std::make_unique<TWaylandPresenter>(Shown, Area, Bound, std::move(Picture));
}

#else

std::unique_ptr<TDirectPresenter> CreateWaylandPresenter(GtkWidget*, TFrameCounter&, TDirectPresenter::TPicture) {
  return nullptr;
}

#endif
