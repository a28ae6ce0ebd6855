"""Level 3 won in French: the French prompts."""
from voicecheck import check_voices

check_voices("fr", rebukes=0)
