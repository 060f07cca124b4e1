/* The C library's random generator for the web build, drawing the same numbers as the desktop's.
 *
 * On the desktop (the GNU C library) rand() draws from random()'s state: an additive lagged
 * generator of 31 words (x[n] = x[n-31] + x[n-3], the output the sum shifted right by one),
 * seeded by the multiplier 16807 modulo 2^31 - 1 with 310 outputs thrown away. The page's C
 * library uses another generator and seeding, so the choices the game leaves to rand() (the title
 * backdrop, some of a battle's set-up) and the replays that carry rand()'s state would differ
 * from the desktop's. This file gives the page the desktop's sequence and the state layout the
 * replays read through initstate and setstate: a buffer's first word holds 5 * (rear index) + 3,
 * the 31 words follow. Only that one kind of state (a buffer of 128 bytes or more) is made. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

enum { kDegree = 31, kSeparation = 3, kKinds = 5, kKind = 3, kDiscarded = 10 * kDegree };

/* The default state, seeded with 1 as the desktop's is before any srand. */
static int32_t g_default[kDegree + 1];
static int32_t* g_state = NULL; /* the 31 words; the head word sits just before them */
static int g_rear = 0;
static int g_front = kSeparation;

static int32_t Step(void) {
    uint32_t sum = (uint32_t)g_state[g_front] + (uint32_t)g_state[g_rear];
    g_state[g_front] = (int32_t)sum;
    g_front = (g_front + 1) % kDegree;
    g_rear = (g_rear + 1) % kDegree;
    return (int32_t)((sum >> 1) & 0x7fffffff);
}

static void Seed(unsigned seed) {
    int32_t word = seed == 0 ? 1 : (int32_t)seed;
    g_state[0] = word;
    for (int i = 1; i < kDegree; ++i) {
        /* 16807 * word modulo 2^31 - 1 without overflow (Schrage's method). */
        const int32_t high = word / 127773, low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0)
            word += 2147483647;
        g_state[i] = word;
    }
    g_rear = 0;
    g_front = kSeparation;
    for (int i = 0; i < kDiscarded; ++i) Step();
}

static void Start(void) {
    if (g_state == NULL) {
        g_state = g_default + 1;
        Seed(1);
    }
}

/* Writes where the current state stands into its head word; returns that word's address. */
static char* LeaveState(void) {
    g_state[-1] = kKinds * g_rear + kKind;
    return (char*)(g_state - 1);
}

void srandom(unsigned seed) {
    Start();
    Seed(seed);
}

long random(void) {
    Start();
    return Step();
}

void srand(unsigned seed) {
    srandom(seed);
}

int rand(void) {
    return (int)random();
}

char* initstate(unsigned seed, char* buffer, size_t size) {
    Start();
    if (buffer == NULL || size < 32 * sizeof(int32_t))
        return NULL;
    char* old = LeaveState();
    g_state = (int32_t*)buffer + 1;
    Seed(seed);
    g_state[-1] = kKinds * g_rear + kKind;
    return old;
}

char* setstate(char* buffer) {
    Start();
    if (buffer == NULL)
        return NULL;
    const int32_t head = *(const int32_t*)buffer;
    if (head < 0 || head % kKinds != kKind || head / kKinds >= kDegree)
        return NULL;
    char* old = LeaveState();
    g_state = (int32_t*)buffer + 1;
    g_rear = head / kKinds;
    g_front = (g_rear + kSeparation) % kDegree;
    return old;
}
