// SPDX-License-Identifier: MIT
#pragma once

// Status codes: B_OK, or a negative error. Every platform call reports failure this way.

#include <climits>

enum : int {
    B_OK = 0,
    B_ERROR = -1,

    B_GENERAL_ERROR_BASE = INT_MIN,
    B_NO_MEMORY = B_GENERAL_ERROR_BASE,
    B_BAD_VALUE,
    B_BAD_INDEX,
    B_BAD_TYPE,
    B_NAME_NOT_FOUND,
    B_TIMED_OUT,
    B_INTERRUPTED,
    B_WOULD_BLOCK,
    B_NO_INIT,
    B_BUSY,
    B_NOT_ALLOWED,
    B_BAD_DATA,
    B_CANCELED,

    B_KERNEL_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x1000,
    B_BAD_SEM_ID = B_KERNEL_ERROR_BASE,
    B_NO_MORE_SEMS,
    B_BAD_THREAD_ID,
    B_NO_MORE_THREADS,
    B_BAD_THREAD_STATE,

    B_APP_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x2000,
    B_BAD_HANDLER = B_APP_ERROR_BASE,
    B_BAD_PORT_ID,
};

// A few words on what a status means, for the messages a person reads ("no more threads").
inline const char* status_description(int status) {
    switch (status) {
    case B_OK:
        return "no error";
    case B_NO_MEMORY:
        return "out of memory";
    case B_TIMED_OUT:
        return "timed out";
    case B_NOT_ALLOWED:
        return "not allowed";
    case B_NO_MORE_SEMS:
        return "no more semaphores";
    case B_NO_MORE_THREADS:
        // The system says the same when a thread's stack finds no memory.
        return "no more threads (or no memory for one)";
    case B_BAD_THREAD_ID:
        return "no such thread";
    default:
        return "unexpected error";
    }
}
