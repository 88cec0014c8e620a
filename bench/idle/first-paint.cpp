// Starts a program and prints, in milliseconds, how long it takes until the
// pixel at (X, Y) of the screen differs from the background: the program's
// first paint. Usage: first-paint X Y PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec T;
    clock_gettime(CLOCK_MONOTONIC, &T);
    return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: first-paint X Y PROGRAM [ARGS...]\n");
        return 2;
    }
    const int X = atoi(argv[1]), Y = atoi(argv[2]);
    Display* D = XOpenDisplay(NULL);
    if (!D) return 2;
    const Window Root = DefaultRootWindow(D);
    XImage* Before = XGetImage(D, Root, X, Y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long Background = XGetPixel(Before, 0, 0);
    XDestroyImage(Before);
    const double Start = Now();
    const pid_t Child = fork();
    if (Child == 0) {
        const int Null = open("/dev/null", O_WRONLY);
        dup2(Null, 1);
        dup2(Null, 2);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    for (;;) {
        XImage* I = XGetImage(D, Root, X, Y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long P = XGetPixel(I, 0, 0);
        XDestroyImage(I);
        if (P != Background) break;
        if (Now() - Start > 20000) {
            printf("timeout\n");
            return 1;
        }
        usleep(1000);
    }
    printf("%.1f %d\n", Now() - Start, (int)Child);
    return 0;
}
