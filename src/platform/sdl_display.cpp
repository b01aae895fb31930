// The real window: a borderless SDL window showing the 800 x 600 front image,
// 1:1, or k times as large on a large desktop (window_scale.h chooses k once,
// when the window opens; each picture pixel is then a sharp k x k block).
// The picture goes to the window's own pixels (the desktop's shared-memory
// image, no GPU renderer): only the changed area is copied, or scaled, and
// only that area is sent to the screen. In full screen the window covers the
// desktop and the picture is scaled with its aspect kept (letterboxed); its
// size and the mouse mapping always follow the size the window really has.
// Only this file knows k: positions given and reported are those of an
// 800 x 600 window with the same centre.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>
#include <map>

#include "common/text_encoding.h"
#include "platform/display.h"
#include "platform/picture_scaler.h"
#include "platform/window_scale.h"
#include "platform/window_size.h"

namespace {

int Map_Key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key_F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return Key_Backspace;
    case SDLK_TAB: return Key_Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key_Return;
    case SDLK_ESCAPE: return Key_Escape;
    case SDLK_SPACE: return Key_Space;
    case SDLK_LEFT: return Key_Left;
    case SDLK_RIGHT: return Key_Right;
    case SDLK_UP: return Key_Up;
    case SDLK_DOWN: return Key_Down;
    case SDLK_KP_0: return '0';
    default: return Key_Other;
  }
}

int Map_Modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? Mod_Shift : 0) | ((mod & KMOD_CTRL) ? Mod_Ctrl : 0) |
         ((mod & KMOD_ALT) ? Mod_Alt : 0);
}

int Map_Button(Uint8 b) {
  return b == SDL_BUTTON_LEFT ? Button_Left : b == SDL_BUTTON_RIGHT ? Button_Right
         : b == SDL_BUTTON_MIDDLE ? Button_Middle : Button_None;
}

int Map_Button_State(Uint32 s) {
  return ((s & SDL_BUTTON_LMASK) ? Button_Left : 0) | ((s & SDL_BUTTON_RMASK) ? Button_Right : 0) |
         ((s & SDL_BUTTON_MMASK) ? Button_Middle : 0);
}

class SdlDisplay final : public Display {
 public:
  bool Open(const std::string& title, int window_scale_setting) {
    // The window's pixels are drawn here and sent to the screen rect by rect;
    // a GPU texture in between would repaint the whole window every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    scale_ = Choose_Window_Scale(Usable_Bounds().w, Usable_Bounds().h,
                                 Desktop_Scale_Factor(std::getenv("GDK_SCALE"), Desktop_Resources(window_)),
                                 window_scale_setting);
    if (scale_ > 1) SDL_SetWindowSize(window_, Window_Width(), Window_Height());
    if (!SDL_GetWindowSurface(window_)) return false;
    front_ = Surface(kWindowWidth, kWindowHeight, kBlack);
    front_.Track_Areas(true);
    front_.Touch(front_.Bounds());
    Follow_Window_Size();
    return true;
  }

  ~SdlDisplay() override {
    for (auto& [handle, cursor] : cursors_) {
      if (cursor.sdl) SDL_FreeCursor(cursor.sdl);
    }
    for (auto& [which, c] : system_cursors_) SDL_FreeCursor(c);
    if (converted_) SDL_FreeSurface(converted_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  Surface& Front() override { return front_; }

  void Present() override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface->w != scaler_.Window_Width() || surface->h != scaler_.Window_Height()) {
      scaler_.Layout(surface->w, surface->h, kWindowWidth, kWindowHeight);
      force_present_ = true;
    }
    if (front_.Dirty().Empty() && !force_present_) return;
    // Many small copies can reach the window within one millisecond (a
    // curtain step, a busy wait): showing them at most every 8 ms keeps the
    // picture current without spending the frame on presentation.
    Uint64 now = SDL_GetTicks64();
    if (!force_present_ && now - last_present_ms_ < 8) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    std::vector<Rect> changed = front_.TakeDirtyAreas();
    bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                  surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
    SDL_Surface* target = direct ? surface : Converted(surface);
    if (!target) {
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      return;
    }
    auto* pixels = static_cast<std::uint32_t*>(target->pixels);
    std::vector<SDL_Rect> shown;
    if (force_present_) {
      scaler_.Draw_Bars(pixels, target->pitch);
      scaler_.Draw(front_, scaler_.Picture_Area(), pixels, target->pitch);
      shown.push_back({0, 0, surface->w, surface->h});
    } else {
      for (const Rect& area : changed) {
        Rect r = scaler_.Window_Area(area);
        if (r.Empty()) continue;
        scaler_.Draw(front_, r, pixels, target->pitch);
        shown.push_back({r.x, r.y, r.w, r.h});
      }
    }
    if (!direct)
      for (SDL_Rect& r : shown) SDL_BlitSurface(converted_, &r, surface, &r);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
    last_present_ms_ = now;
    force_present_ = false;
  }

  bool Poll_Event(InputEvent& out) override {
    if (!pending_.empty()) {
      out = pending_.front();
      pending_.pop_front();
      return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      out = InputEvent{};
      switch (e.type) {
        case SDL_QUIT:
          out.kind = InputEvent::CloseRequest;
          return true;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = InputEvent::Activated; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = InputEvent::Deactivated; return true;
            case SDL_WINDOWEVENT_CLOSE: out.kind = InputEvent::CloseRequest; return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              Follow_Window_Size();
              [[fallthrough]];
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
              force_present_ = true;
              out.kind = InputEvent::Expose;
              return true;
            default: break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
          scaler_.Window_To_Picture(e.button.x, e.button.y, out.x, out.y);
          out.button = Map_Button(e.button.button);
          if (e.type == SDL_MOUSEBUTTONDOWN) pressed_buttons_ |= out.button;
          out.clicks = e.button.clicks;
          out.modifiers = Map_Modifiers(SDL_GetModState());
          if (out.button == Button_None) break;
          return true;
        case SDL_MOUSEMOTION:
          out.kind = InputEvent::MouseMove;
          scaler_.Window_To_Picture(e.motion.x, e.motion.y, out.x, out.y);
          out.button = Map_Button_State(e.motion.state);
          out.modifiers = Map_Modifiers(SDL_GetModState());
          return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          out.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
          out.key = Map_Key(e.key.keysym.sym);
          out.modifiers = Map_Modifiers(e.key.keysym.mod);
          out.repeat = e.key.repeat != 0;
          // Keys that type a control character arrive as characters too, as
          // they do on other desktops: Backspace, Tab, Enter and Esc.
          if (e.type == SDL_KEYDOWN &&
              (out.key == Key_Backspace || out.key == Key_Tab || out.key == Key_Return || out.key == Key_Escape)) {
            InputEvent ch;
            ch.kind = InputEvent::Character;
            ch.ch = static_cast<unsigned char>(out.key);
            pending_.push_back(ch);
          }
          return true;
        case SDL_TEXTINPUT: {
          std::string text = Utf8_To_Windows1252(e.text.text);
          for (unsigned char c : text) {
            InputEvent ch;
            ch.kind = InputEvent::Character;
            ch.ch = c;
            pending_.push_back(ch);
          }
          if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            return true;
          }
          break;
        }
        default: break;
      }
    }
    return false;
  }

  int Desktop_Width() override { return Desktop_Mode().w; }
  int Desktop_Height() override { return Desktop_Mode().h; }
  int Desktop_Bits_Per_Pixel() override { return int(SDL_BITSPERPIXEL(Desktop_Mode().format)); }

  void Place_Window(int x, int y) override {
    if (Is_Full_Screen()) return;
    SDL_SetWindowSize(window_, Window_Width(), Window_Height());
    int real_x = x, real_y = y;
    To_Screen(x, y, real_x, real_y);
    SDL_SetWindowPosition(window_, real_x, real_y);
  }
  void Show_Window() override {
    SDL_ShowWindow(window_);
    force_present_ = true;
  }
  void Hide_Window() override { SDL_HideWindow(window_); }
  void Minimise_Window() override { SDL_MinimizeWindow(window_); }
  void Restore_Window() override {
    SDL_RestoreWindow(window_);
    force_present_ = true;
  }
  // Full screen is asked of the desktop first. Without a window manager
  // nobody carries that out (SDL then believes in a size the window does not
  // have), so when the window has not really grown to the desktop within a
  // moment, the request is undone and the borderless window is laid over the
  // desktop directly. When even that does not take, the window stays a
  // window and the caller hears of the refusal.
  bool Set_Full_Screen(bool on) override {
    if (on == Is_Full_Screen()) return true;
    force_present_ = true;
    if (!on) {
      bool ok = covering_ || SDL_SetWindowFullscreen(window_, 0) == 0;
      covering_ = false;
      SDL_SetWindowSize(window_, Window_Width(), Window_Height());
      Follow_Window_Size();
      return ok;
    }
    // The desktop applies full screen to a shown window.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) SDL_ShowWindow(window_);
    SDL_Rect desktop{0, 0, kWindowWidth, kWindowHeight};
    int index = SDL_GetWindowDisplayIndex(window_);
    SDL_GetDisplayBounds(index < 0 ? 0 : index, &desktop);
    int windowed_x = 0, windowed_y = 0;
    SDL_GetWindowPosition(window_, &windowed_x, &windowed_y);
    if (!desktop_ignores_full_screen_) {
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && Settles_At(desktop.w, desktop.h)) {
        Follow_Window_Size();
        return true;
      }
      // Asked once in vain: the next time goes straight to laying the window
      // over the desktop.
      desktop_ignores_full_screen_ = true;
      SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_SetWindowPosition(window_, desktop.x, desktop.y);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    if (Settles_At(desktop.w, desktop.h)) {
      covering_ = true;
      Follow_Window_Size();
      return true;
    }
    SDL_SetWindowSize(window_, Window_Width(), Window_Height());
    SDL_SetWindowPosition(window_, windowed_x, windowed_y);
    Follow_Window_Size();
    return false;
  }
  bool Is_Full_Screen() override {
    return covering_ ||
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  void Drag_Window(int& left, int& top) override {
    // The window keeps the mouse captured, so its own mouse state follows the
    // pointer outside it too. The desktop's pointer position is the better
    // guide while it changes; a pointer that is warped rather than moved
    // changes only the window's state, which is then taken relative to where
    // the window was put last.
    SDL_CaptureMouse(SDL_TRUE);
    SDL_PumpEvents();
    int grab_x = 0, grab_y = 0, gx = 0, gy = 0;
    SDL_GetMouseState(&grab_x, &grab_y);
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &left, &top);
    int last_wx = grab_x, last_wy = grab_y, last_gx = gx, last_gy = gy;
    for (;;) {
      SDL_PumpEvents();
      int wx = 0, wy = 0;
      Uint32 window_state = SDL_GetMouseState(&wx, &wy);
      Uint32 desktop_state = SDL_GetGlobalMouseState(&gx, &gy);
      if (!(window_state & desktop_state & SDL_BUTTON_LMASK)) break;
      int to_left = left, to_top = top;
      if (gx != last_gx || gy != last_gy) {
        to_left = gx - grab_x, to_top = gy - grab_y;
      } else if (wx != last_wx || wy != last_wy) {
        to_left = left + wx - grab_x, to_top = top + wy - grab_y;
      }
      last_wx = wx, last_wy = wy, last_gx = gx, last_gy = gy;
      if (to_left != left || to_top != top) {
        left = to_left, top = to_top;
        SDL_SetWindowPosition(window_, left, top);
      }
      SDL_Delay(5);
    }
    SDL_CaptureMouse(SDL_FALSE);
    SDL_GetWindowPosition(window_, &left, &top);
    To_Game(left, top);
    force_present_ = true;
  }
  void Set_Title(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
  void Set_Icon(const Surface& picture) override {
    if (picture.Empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Data()), picture.Width(),
                                                         picture.Height(), 32, picture.Width() * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }

  void Message_Box(const std::string& title, const std::string& text, bool critical) override {
    SDL_ShowSimpleMessageBox(critical ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             Windows1252_To_Utf8(title).c_str(), Windows1252_To_Utf8(text).c_str(), window_);
    force_present_ = true;
  }

  CursorHandle Create_Cursor(const CursorImage& image) override {
    if (image.Empty()) return 0;
    // A pointer grows with the picture, pixel by pixel, like everything else.
    const int k = scale_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.picture.Width() * k, image.picture.Height() * k, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        int px = x / k, py = y / k;
        bool opaque = image.opaque[std::size_t(py) * std::size_t(image.picture.Width()) + std::size_t(px)];
        row[x] = opaque ? (0xFF000000u | image.picture.At(px, py)) : 0u;
      }
    }
    SDL_Cursor* c = SDL_CreateColorCursor(s, image.HotspotX * k, image.HotspotY * k);
    SDL_FreeSurface(s);
    if (!c) return 0;
    CursorHandle handle = ++last_cursor_;
    cursors_[handle] = {c, image};
    return handle;
  }
  void Destroy_Cursor(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    if (it == cursors_.end()) return;
    if (SDL_GetCursor() == it->second.sdl) Set_System_Cursor(SystemCursor::Arrow);
    SDL_FreeCursor(it->second.sdl);
    cursors_.erase(it);
  }
  void Set_Cursor(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    if (it == cursors_.end()) Set_System_Cursor(SystemCursor::Arrow);
    else if (SDL_GetCursor() != it->second.sdl) SDL_SetCursor(it->second.sdl);
  }
  void Set_System_Cursor(SystemCursor which) override {
    auto it = system_cursors_.find(which);
    if (it == system_cursors_.end()) {
      SDL_SystemCursor id = which == SystemCursor::Busy ? SDL_SYSTEM_CURSOR_WAIT
                            : which == SystemCursor::Text ? SDL_SYSTEM_CURSOR_IBEAM : SDL_SYSTEM_CURSOR_ARROW;
      SDL_Cursor* c = SDL_CreateSystemCursor(id);
      if (!c) return;
      it = system_cursors_.emplace(which, c).first;
    }
    if (SDL_GetCursor() != it->second) SDL_SetCursor(it->second);
  }
  void Show_System_Cursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  const CursorImage* Cursor_Image(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    return it == cursors_.end() ? nullptr : &it->second.image;
  }

  void Mouse_State(int& x, int& y, int& buttons) override {
    int wx = 0, wy = 0;
    Uint32 state = 0;
    if (SDL_GetMouseFocus() == window_) {
      state = SDL_GetMouseState(&wx, &wy);
    } else {
      // Outside the window the position is the desktop's, made relative to
      // the window, so the game can tell that the pointer has left it.
      int gx = 0, gy = 0, left = 0, top = 0;
      state = SDL_GetGlobalMouseState(&gx, &gy);
      SDL_GetWindowPosition(window_, &left, &top);
      wx = gx - left, wy = gy - top;
    }
    scaler_.Window_To_Picture(wx, wy, x, y);
    buttons = Map_Button_State(state);
  }
  int Latched_Mouse_Buttons() override {
    SDL_PumpEvents();
    int buttons = Map_Button_State(SDL_GetMouseState(nullptr, nullptr)) | pressed_buttons_;
    pressed_buttons_ = 0;
    return buttons;
  }
  bool Buttons_Swapped() override { return false; }  // the desktop already swaps the buttons it reports

  std::string Clipboard_Text() override {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result = Utf8_To_Windows1252(text);
    SDL_free(text);
    return result;
  }

 private:
  int Window_Width() const { return kWindowWidth * scale_; }
  int Window_Height() const { return kWindowHeight * scale_; }

  // The desktop without its panels.
  SDL_Rect Usable_Bounds() {
    SDL_Rect usable{0, 0, 0, 0};
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0) usable = {0, 0, 0, 0};
    return usable;
  }

  // The window's place on the screen for a place given in the game's terms
  // (an 800 x 600 window there): the same centre. The shift to it never moves
  // the window past the usable area's left or top edge; a place the window was
  // dragged to is given back exactly.
  void To_Screen(int x, int y, int& real_x, int& real_y) {
    if (dragged_ && x == reported_x_ && y == reported_y_) {
      real_x = dragged_x_, real_y = dragged_y_;
    } else {
      SDL_Rect usable = Usable_Bounds();
      real_x = Place_On_Screen(x, Shift_X(), usable.x);
      real_y = Place_On_Screen(y, Shift_Y(), usable.y);
    }
  }
  // The place the window has, in the game's terms.
  void To_Game(int& x, int& y) {
    dragged_ = true;
    dragged_x_ = x, dragged_y_ = y;
    x += Shift_X(), y += Shift_Y();
    reported_x_ = x, reported_y_ = y;
  }
  int Shift_X() const { return (Window_Width() - kWindowWidth) / 2; }
  int Shift_Y() const { return (Window_Height() - kWindowHeight) / 2; }

  SDL_DisplayMode Desktop_Mode() {
    SDL_DisplayMode mode{};
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) {
      mode.w = kWindowWidth, mode.h = kWindowHeight, mode.format = SDL_PIXELFORMAT_RGB888;
    }
    return mode;
  }

  // Waits a moment for the window to be w x h on the screen, and in SDL's eyes.
  bool Settles_At(int w, int h) {
    constexpr Uint64 kSettleMs = 600;
    for (Uint64 start = SDL_GetTicks64();;) {
      SDL_PumpEvents();
      int real_w = 0, real_h = 0, sdl_w = 0, sdl_h = 0;
      Window_Size_On_Screen(window_, real_w, real_h);
      SDL_GetWindowSize(window_, &sdl_w, &sdl_h);
      if (real_w == w && real_h == h && sdl_w == w && sdl_h == h) return true;
      if (SDL_GetTicks64() - start > kSettleMs) return false;
      SDL_Delay(10);
    }
  }

  // The picture's place follows the window's size.
  void Follow_Window_Size() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    scaler_.Layout(w, h, kWindowWidth, kWindowHeight);
  }

  // A surface of our own pixel layout for a window that has another one.
  SDL_Surface* Converted(SDL_Surface* window_surface) {
    if (!converted_ || converted_->w != window_surface->w || converted_->h != window_surface->h) {
      if (converted_) SDL_FreeSurface(converted_);
      converted_ = SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                                  SDL_PIXELFORMAT_RGB888);
    }
    return converted_;
  }

  struct Cursor {
    SDL_Cursor* sdl = nullptr;
    CursorImage image;
  };

  SDL_Window* window_ = nullptr;
  SDL_Surface* converted_ = nullptr;
  PictureScaler scaler_;
  int scale_ = 1;  // the window is scale_ times the picture (not in full screen)
  // The last place Drag_Window reported, and where the window really was.
  bool dragged_ = false;
  int reported_x_ = 0, reported_y_ = 0, dragged_x_ = 0, dragged_y_ = 0;
  bool covering_ = false;  // full screen made by laying the window over the desktop
  bool desktop_ignores_full_screen_ = false;
  Surface front_;
  std::deque<InputEvent> pending_;
  std::map<CursorHandle, Cursor> cursors_;
  std::map<SystemCursor, SDL_Cursor*> system_cursors_;
  CursorHandle last_cursor_ = 0;
  Uint64 last_present_ms_ = 0;
  bool force_present_ = true;
  int pressed_buttons_ = 0;  // presses seen since the last latched reading
};

}  // namespace

std::unique_ptr<Display> Create_Sdl_Display(const std::string& title, int window_scale_setting) {
  auto display = std::make_unique<SdlDisplay>();
  if (!display->Open(title, window_scale_setting)) return nullptr;
  return display;
}
