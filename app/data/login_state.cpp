#include "app/data/login_state.h"

// Created on first call and returned by reference, so every caller shares one state.
TLoginState &LoginState()
{
    static TLoginState state;
    return state;
}
