/*
 * Defines both lock ids, which hold B_NO_INIT until semaphores are created for them.
 */
#include "engine/Semaphores.h"

sem_id compute_sem = B_NO_INIT;
sem_id life_sem = B_NO_INIT;
