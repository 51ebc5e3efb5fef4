// Starts a program and grabs the X root window about every 10 ms (XShmGetImage) for a while; prints the time from
// the program's start to the first grab within 5 % of the screen's pixels of the last grab ("settled").
// Grabs for at most 4 s, then waits until SECONDS have passed; the program's pid is written to $SETTLE_PID_FILE.
// Usage: settle_probe SECONDS PROGRAM [ARGS...]   (DISPLAY must be set; prints "settled_ms N pid P")
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

enum { step = 2 }; // every second pixel of every second row is compared

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: settle_probe SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    double seconds = atof(argv[1]);
    double grab_seconds = seconds < 4 ? seconds : 4;
    Display* display = XOpenDisplay(NULL);
    if (!display || !XShmQueryExtension(display)) {
        fprintf(stderr, "settle_probe: no X display with MIT-SHM\n");
        return 2;
    }
    int screen = DefaultScreen(display);
    int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XShmSegmentInfo shm;
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, NULL, &shm, width, height);
    shm.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * height, IPC_CREAT | 0600);
    shm.shmaddr = image->data = shmat(shm.shmid, NULL, 0);
    shm.readOnly = False;
    XShmAttach(display, &shm);
    shmctl(shm.shmid, IPC_RMID, NULL);

    int samples_w = width / step, samples_h = height / step;
    size_t grab_size = (size_t)samples_w * samples_h;
    size_t capacity = (size_t)(grab_seconds * 1000 / 10) + 16, count = 0;
    uint32_t* grabs = malloc(grab_size * sizeof(uint32_t) * capacity);
    double* times = malloc(sizeof(double) * capacity);

    double started = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        // The program's output must not keep the caller's pipe open after the probe ends.
        freopen("/dev/null", "w", stdout);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    char const* pid_file = getenv("SETTLE_PID_FILE");
    if (pid_file) {
        FILE* f = fopen(pid_file, "w");
        if (f) {
            fprintf(f, "%d\n", (int)pid);
            fclose(f);
        }
    }
    while (count < capacity && now_ms() - started < grab_seconds * 1000) {
        double t = now_ms();
        XShmGetImage(display, RootWindow(display, screen), image, 0, 0, AllPlanes);
        uint32_t* out = grabs + count * grab_size;
        for (int y = 0; y < samples_h; ++y) {
            uint32_t const* row = (uint32_t const*)(image->data + (size_t)y * step * image->bytes_per_line);
            for (int x = 0; x < samples_w; ++x)
                out[(size_t)y * samples_w + x] = row[x * step] & 0xffffff;
        }
        times[count++] = t - started;
        double next = t + 10;
        while (now_ms() < next)
            usleep(500);
    }
    uint32_t const* last = grabs + (count - 1) * grab_size;
    double settled = -1;
    for (size_t i = 0; i < count; ++i) {
        uint32_t const* g = grabs + i * grab_size;
        size_t differing = 0;
        for (size_t k = 0; k < grab_size; ++k)
            differing += g[k] != last[k];
        if (differing <= grab_size / 20) {
            settled = times[i];
            break;
        }
    }
    while (now_ms() - started < seconds * 1000)
        usleep(10000);
    printf("settled_ms %.1f pid %d\n", settled, (int)pid);
    fflush(stdout);
    return 0;
}
