// Starts a program and prints, in milliseconds, how long it takes until the
// pixel at (X, Y) of the screen differs from the background: the program's
// first paint. With --grab, the screen's W x H top-left corner as it is at
// that moment (the first frame) is written to FILE as a PPM picture.
// Usage: first-paint [--grab W H FILE] X Y PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec T;
    clock_gettime(CLOCK_MONOTONIC, &T);
    return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

static int WriteFrame(Display* D, Window Root, int W, int H, const char* Path) {
    XImage* I = XGetImage(D, Root, 0, 0, (unsigned)W, (unsigned)H, AllPlanes, ZPixmap);
    FILE* Out = fopen(Path, "wb");
    if (!I || !Out) return 0;
    fprintf(Out, "P6\n%d %d\n255\n", W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const unsigned long P = XGetPixel(I, X, Y);
            const unsigned char Rgb[3] = {(unsigned char)((P & I->red_mask) >> 16),
                                          (unsigned char)((P & I->green_mask) >> 8),
                                          (unsigned char)(P & I->blue_mask)};
            fwrite(Rgb, 1, 3, Out);
        }
    XDestroyImage(I);
    return fclose(Out) == 0;
}

int main(int argc, char** argv) {
    int GrabW = 0, GrabH = 0;
    const char* GrabFile = NULL;
    if (argc > 4 && strcmp(argv[1], "--grab") == 0) {
        GrabW = atoi(argv[2]);
        GrabH = atoi(argv[3]);
        GrabFile = argv[4];
        argv += 4;
        argc -= 4;
    }
    if (argc < 4) {
        fprintf(stderr, "usage: first-paint [--grab W H FILE] X Y PROGRAM [ARGS...]\n");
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
    const double Painted = Now() - Start;
    // Grabbed after the time is taken: the frame is as the program first put it.
    if (GrabFile && !WriteFrame(D, Root, GrabW, GrabH, GrabFile)) {
        printf("cannot grab the first frame into %s\n", GrabFile);
        return 1;
    }
    printf("%.1f %d\n", Painted, (int)Child);
    return 0;
}
