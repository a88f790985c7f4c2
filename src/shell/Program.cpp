// The tracker's executable: the window layer's main() (win_main) starts the backend and calls
// WinMain (Startup.cpp).
