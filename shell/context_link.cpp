// The shell's questions, answered by the context manager.
#include "shell/context_link.h"

#include <SFML/Audio/Music.hpp>

#include "flow/game/context.h"
#include "flow/game/context_manager.h"

int currentContextType() {
    if (!contextManager || !contextManager->current) return -1;
    return contextManager->current->getContextType();
}

bool isGamePaused() { return contextManager && contextManager->paused; }

void pauseMusicStream() {
    if (contextManager && contextManager->music) contextManager->music->pause();
}

void playMusicStream() {
    // Only a stream that was playing comes back; one that never opened stays silent.
    if (contextManager && contextManager->music && contextManager->music->getStatus() == sf::SoundSource::Paused)
        contextManager->music->play();
}
